// levelbot's search (level_bot.h). The search keeps, for each frame, one game per player cell,
// jump phase, diamonds taken, actors left and supplies taken (the first found), and at most
// the width's number of them, those nearest a win first: nearest by the frames a win still
// takes from the player's state in the frozen level (tools/levelcheck/frozen_level.h).
//
// The margin counts an actor's own steps: a walker never climbs, so passing right over one is
// allowed.
#include "tools/levelbot/level_bot.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/actors/actors.h"
#include "engine/data_file.h"
#include "engine/play/play.h"
#include "engine/random.h"
#include "engine/runner/level_file.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "finale/boss.h"
#include "finale/finale.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_names.h"
#include "platform/machine.h"
#include "tools/levelcheck/frozen_level.h"

namespace zv::levelbot {
namespace {

using levelcheck::FrozenLevel;
using levelcheck::PlayerState;

struct Action {
  std::string key;  // as INKEY$ gives it; a key script names it by dos::KeyScriptName
};

const std::vector<Action>& Actions() {
  static const std::vector<Action> actions = {
      {""}, {dos::kKeyRight}, {dos::kKeyLeft}, {dos::kKeyUp}, {dos::kKeySpace}, {dos::kKeyDown}, {"D"}, {"A"}, {"S"},
  };
  return actions;
}
constexpr std::size_t kFirstBombAction = 6;

bool Killable(const zv::CellCode& c) { return c == "S" || c == "?" || c == "="; }
bool Actor(const zv::CellCode& c) { return Killable(c) || c == "*"; }

int Alive() {
  int n = 0;
  for (int col = 1; col <= 78; ++col)
    for (int row = 1; row <= 22; ++row) n += Killable(game.grid(col, row)) ? 1 : 0;
  return n;
}

int Supplies() {
  int n = 0;
  for (int col = 1; col <= 78; ++col)
    for (int row = 1; row <= 22; ++row) n += game.grid(col, row) == "\xA2" ? 1 : 0;
  return n;
}

int Taken() { return levelcheck::TakenMask(game); }

bool Won() {
  if (zv::variant.finale) return game.bossHealth == zv::kBossDefeated && game.healthBar != zv::kDeadHealthBar;
  return game.levelOver == 1 && game.healthBar != zv::kDeadHealthBar;
}

// An actor that could reach the player's cell within `margin` of its own steps: a walker only
// sideways and down (it never climbs), every other actor in any direction.
bool ActorNear(int margin) {
  for (int dc = -margin; dc <= margin; ++dc)
    for (int dr = -margin; dr <= margin; ++dr) {
      const zv::CellCode& c = game.grid(game.playerCol + dc, game.playerRow + dr);
      if (c == "S" && dr > 0) continue;  // a walker below the player
      if (Actor(c)) return true;
    }
  return false;
}

bool TargetNear(int reach) {
  for (int dc = -reach; dc <= reach; ++dc)
    for (int dr = -6; dr <= 6; ++dr)
      if (Killable(game.grid(game.playerCol + dc, game.playerRow + dr))) return true;
  if (zv::variant.finale) return true;
  return false;
}

// The rest of a frame after the sweep, as the frame loop runs it.
void FinishFrame(const std::string& key) {
  dos::M().keys.Clear();
  if (!key.empty()) dos::M().keys.Push(key);
  zv::UpdatePlayer();
  if (zv::variant.finale && game.frameCount % 2 == 0) zv::MoveBoss();
  game.frameCount += 1;
  zv::AdvancePatterns();
  if (zv::variant.finale) zv::AdvanceBossPattern();
  if (game.healthBar == zv::kDeadHealthBar) game.levelOver = 1;
}

using Node = WinSearch::Node;

std::uint64_t KeyOf(const Options& options) {
  std::uint64_t k = static_cast<std::uint64_t>(game.playerCol) + 2;
  k = k * 32 + static_cast<std::uint64_t>(game.playerRow + 2);
  k = k * 32 + static_cast<std::uint64_t>(game.jumpPhase);
  k = k * 16 + static_cast<std::uint64_t>(Taken());
  k = k * 128 + static_cast<std::uint64_t>(Alive());
  k = k * 64 + static_cast<std::uint64_t>(Supplies());
  if (zv::variant.finale) {
    k = k * 8 + static_cast<std::uint64_t>(std::count(game.bossHealth.begin(), game.bossHealth.end(), '1'));
    k = k * 16 + static_cast<std::uint64_t>(std::min(game.bombCount, 15));
  }
  if (options.chaserKey) {
    for (int col = 1; col <= 78; ++col)
      for (int row = 1; row <= 22; ++row)
        if (game.grid(col, row) == "=") k = k * 131 + static_cast<std::uint64_t>(col * 23 + row);
  }
  return k;
}

// Frames still needed to win from a player state with the actors frozen and harmless, found
// once for the whole level: the search keeps the games nearest a win by this measure.
constexpr int kUnreached = 1 << 20;

int StateIndex(int col, int row, int jump, int taken) { return FrozenLevel::IndexOf({col, row, jump, taken}); }

int ScoreOf(const std::vector<int>& framesToWin) {
  if (!zv::variant.finale) {
    const int index = StateIndex(game.playerCol, game.playerRow, game.jumpPhase, Taken());
    const int left = index < 0 ? kUnreached : framesToWin[static_cast<std::size_t>(index)];
    return -left * 4 - Alive();
  }
  // The boss: hits first, then bombs enough for the hits still needed, or the way to a supply.
  const int hits = static_cast<int>(std::count(game.bossHealth.begin(), game.bossHealth.end(), '0'));
  int s = hits * 1000 + std::min(game.bombCount, 6 - hits) * 100;
  if (game.bombCount < 6 - hits) {
    int nearest = 200;
    for (int col = 1; col <= 78; ++col)
      for (int row = 1; row <= 22; ++row)
        if (game.grid(col, row) == "\xA2") nearest = std::min(nearest, std::abs(col - game.playerCol) + std::abs(row - game.playerRow));
    s -= nearest;
  }
  return s - Alive();
}

void StartLevel(const Options& options) {
  game = State{};
  if (options.world == 10) {
    zv::UseFinaleVariant();
  } else {
    zv::variant = zv::RunnerVariant{};
  }
  zv::Randomize(1);
  game.worldNumber = options.world;
  game.livesLeft = 3;
  if (options.levelBytes) {
    zv::DataFile file(zv::LevelFileName(options.world), *options.levelBytes);
    zv::LoadLevelFrom(file);
  } else {
    zv::LoadLevel();
  }
  game.soundSetting = "OFF";
  game.musicSetting = "OFF";
  game.musicOff = 1;
  if (zv::variant.finale) {
    zv::SetBossStartValues();
    zv::MoveBoss();
  }
}

bool Standing() {
  if (game.jumpPhase != 0) return false;
  const zv::CellCode& below = game.grid(game.playerCol, game.playerRow + 1);
  return (below.first() >= '1' && below.first() <= '9') || below == "[" || below == "]" || below == "+";
}

// Plays a script with `pauses` frames of hesitation: at each frame listed, when the player
// stands still there, one frame with no key is played and the rest of the script follows a
// frame later. Returns the frame the level was won in, or -1; `report` tells the story.
long Replay(const Options& options, const ScriptKeys& keys, std::vector<long> pauses,
            std::ostream* report) {
  StartLevel(options);
  std::sort(pauses.begin(), pauses.end());
  std::size_t nextPause = 0;
  long shift = 0;
  const long last = keys.empty() ? 0 : keys.rbegin()->first;
  int closest = 99;
  for (long frame = 0; frame <= last + shift + 200; ++frame) {
    zv::SweepActors();
    std::string key;
    if (nextPause < pauses.size() && frame - shift >= pauses[nextPause] && Standing()) {
      ++shift;
      ++nextPause;
    } else if (auto it = keys.find(frame - shift); it != keys.end()) {
      key = it->second.front();
    }
    const int alive = Alive();
    const int taken = Taken();
    const int col = game.playerCol, row = game.playerRow;
    const std::string health = game.healthBar;
    FinishFrame(key);
    if (report) {
      for (int m = 0; m < closest; ++m)
        if (ActorNear(m)) {
          closest = m;
          *report << frame << ": an actor within " << m << " of the player at " << game.playerCol << "," << game.playerRow
                  << "\n";
          break;
        }
      if (key.size() == 1 && key != " ")
        *report << frame << ": bomb " << key << " from " << col << "," << row << ", " << alive - Alive() << " hit\n";
      if (Taken() != taken) *report << frame << ": diamond at " << game.playerCol << "," << game.playerRow << "\n";
      if (game.healthBar != health) *report << frame << ": HURT at " << game.playerCol << "," << game.playerRow << "\n";
    }
    if (game.healthBar != zv::kStartHealthBar) return -1;
    if (Won()) return frame;
  }
  return -1;
}

}  // namespace

bool ExplainScript(const Options& options, const ScriptKeys& keys, int trials, std::ostream& out) {
  const long won = Replay(options, keys, {}, &out);
  out << (won >= 0 ? "won in frame " + std::to_string(won) : std::string("not won")) << "\n";
  if (won < 0 || trials <= 0) return won >= 0;
  // Where a single hesitation spoils the route: the frames, and how the run then ends.
  for (long at = 0; at < won; at += std::max(1L, won / 60)) {
    std::ostringstream story;
    if (Replay(options, keys, {at}, &story) >= 0) continue;
    std::string line, lastLine;
    std::istringstream lines(story.str());
    while (std::getline(lines, line))
      if (line.find("within") == std::string::npos) lastLine = line;
    out << "a hesitation at " << at << " spoils it: " << lastLine << "\n";
  }
  std::srand(7);
  for (int pauses = 1; pauses <= 3; ++pauses) {
    int ok = 0;
    for (int t = 0; t < trials; ++t) {
      std::vector<long> at;
      at.reserve(static_cast<std::size_t>(pauses));
      for (int p = 0; p < pauses; ++p) at.push_back(std::rand() % won);
      ok += Replay(options, keys, at, nullptr) >= 0 ? 1 : 0;
    }
    out << "with " << pauses << " hesitation(s): " << ok << " of " << trials << " won\n";
  }
  return true;
}

WinSearch::WinSearch(const Options& options, std::ostream* progress) : options_(options), progress_(progress) {
  StartLevel(options_);
  variant_ = zv::variant;
  phase_ = zv::variant.finale ? Phase::kPrefix : Phase::kMeasure;
  if (phase_ == Phase::kMeasure) {
    start_ = game;
    frozen_.emplace(start_);
    into_.assign(FrozenLevel::kStates, {});
    reached_.assign(FrozenLevel::kStates, 0);
    const PlayerState firstState{start_.playerCol, start_.playerRow, 0, Taken()};
    first_ = FrozenLevel::IndexOf(firstState);
    reached_[static_cast<std::size_t>(first_)] = 1;
    measureQueue_.push_back(firstState);
  }
  state_ = game;
}

WinSearch::~WinSearch() = default;

bool WinSearch::Advance(long budget) {
  if (phase_ == Phase::kDone) return true;
  // Between two pieces the game and the variant may have served others.
  const State outside = game;
  const zv::RunnerVariant outsideVariant = zv::variant;
  zv::variant = variant_;
  game = state_;
  while (budget > 0 && phase_ != Phase::kDone) {
    if (phase_ == Phase::kMeasure) {
      budget -= MeasureSome(budget);
    } else if (phase_ == Phase::kPrefix) {
      PlayPrefix();
    } else {
      budget -= SearchSome(budget);
    }
  }
  state_ = game;
  game = outside;
  zv::variant = outsideVariant;
  dos::M().keys.Clear();
  return phase_ == Phase::kDone;
}

// Every step from every state reached, and then the frames back from the wins along them.
long WinSearch::MeasureSome(long budget) {
  long used = 0;
  for (; used < budget && measureAt_ < measureQueue_.size(); ++used, ++measureAt_) {
    const PlayerState from = measureQueue_[measureAt_];
    for (const std::string& key : levelcheck::FrameKeys()) {
      const std::optional<FrozenLevel::Step> step = frozen_->StepFrom(from, key, start_.frameCount);
      if (!step) continue;
      const int to = FrozenLevel::IndexOf(step->to);
      into_[static_cast<std::size_t>(to)].push_back(FrozenLevel::IndexOf(from));
      if (step->won) {
        goals_.push_back(to);
        continue;  // a win ends the level: nothing follows it
      }
      if (!reached_[static_cast<std::size_t>(to)]) {
        reached_[static_cast<std::size_t>(to)] = 1;
        measureQueue_.push_back(step->to);
      }
    }
  }
  if (measureAt_ < measureQueue_.size()) return used;
  framesToWin_.assign(FrozenLevel::kStates, kUnreached);
  std::vector<int> back;
  for (int g : goals_) {
    if (framesToWin_[static_cast<std::size_t>(g)] == kUnreached) {
      framesToWin_[static_cast<std::size_t>(g)] = 0;
      back.push_back(g);
    }
  }
  for (std::size_t q = 0; q < back.size(); ++q) {
    const int at = back[q];
    for (int from : into_[static_cast<std::size_t>(at)]) {
      if (framesToWin_[static_cast<std::size_t>(from)] != kUnreached) continue;
      framesToWin_[static_cast<std::size_t>(from)] = framesToWin_[static_cast<std::size_t>(at)] + 1;
      back.push_back(from);
    }
  }
  game = start_;
  dos::M().keys.Clear();
  if (progress_) {
    *progress_ << "levelbot: " << measureQueue_.size() << " player states, " << framesToWin_[static_cast<std::size_t>(first_)]
               << " frames to win with the actors frozen\n";
  }
  // What only the measure needed: some tens of MB for a large level.
  std::vector<std::vector<int>>().swap(into_);
  std::vector<char>().swap(reached_);
  std::vector<PlayerState>().swap(measureQueue_);
  frozen_.reset();
  phase_ = Phase::kPrefix;
  return budget;  // the measure's end is a piece of its own
}

// The prefix: a key script played first, as it stands.
void WinSearch::PlayPrefix() {
  frame_ = 0;
  if (options_.prefix) {
    const ScriptKeys& keys = options_.prefix->keys;
    long last = keys.empty() ? -1 : keys.rbegin()->first;
    for (; frame_ <= last; ++frame_) {
      zv::SweepActors();
      auto it = keys.find(frame_);
      FinishFrame(it == keys.end() ? std::string() : it->second.front());
      if (game.healthBar != zv::kStartHealthBar && progress_) *progress_ << "prefix: hurt at frame " << frame_ << "\n";
    }
    std::istringstream lines(options_.prefix->text);
    std::string line;
    while (std::getline(lines, line)) prefixLines_.push_back(line);
  }
  layer_.push_back({game, -1, 0, 0});
  history_.push_back({{-1, 0}});
  firstFrame_ = frame_;
  phase_ = Phase::kSearch;
  if (frame_ >= options_.maxFrames) FinishSearch();
}

// The games of one frame's layer, node by node; at the layer's end the next frame's layer.
long WinSearch::SearchSome(long budget) {
  long used = 0;
  for (; used < budget && node_ < layer_.size() && goal_ < 0; ++node_) {
    game = layer_[node_].state;
    zv::SweepActors();
    const State swept = game;
    const bool bombsHere = options_.bombs && swept.bombCount > 0 && TargetNear(options_.bombReach);
    for (std::size_t a = 0; a < Actions().size(); ++a) {
      if (a >= kFirstBombAction && !bombsHere) break;
      ++used;
      game = swept;
      FinishFrame(Actions()[a].key);
      if (game.healthBar != zv::kStartHealthBar) continue;
      if (options_.margin > 0 && ActorNear(options_.margin)) continue;
      if (!seen_.insert(KeyOf(options_)).second) continue;
      next_.push_back({game, static_cast<int>(node_), static_cast<int>(a), ScoreOf(framesToWin_)});
      if (Won()) {
        goal_ = static_cast<int>(next_.size() - 1);
        break;
      }
    }
  }
  if (node_ < layer_.size() && goal_ < 0) return used;

  if (goal_ < 0 && next_.size() > options_.width) {
    std::stable_sort(next_.begin(), next_.end(), [](const Node& x, const Node& y) { return x.score > y.score; });
    next_.resize(options_.width);
  }
  peak_ = std::max(peak_, next_.size());
  std::vector<std::pair<int, int>> links;
  links.reserve(next_.size());
  for (const Node& node : next_) links.push_back({node.parent, node.action});
  history_.push_back(std::move(links));
  if (goal_ >= 0) {
    layer_.clear();
    layer_.push_back(next_[static_cast<std::size_t>(goal_)]);
  } else {
    layer_ = std::move(next_);
  }
  next_.clear();
  seen_.clear();
  node_ = 0;
  if (frame_ % 50 == 0 && !layer_.empty() && progress_) {
    const Node& best = *std::max_element(layer_.begin(), layer_.end(), [](const Node& x, const Node& y) { return x.score < y.score; });
    *progress_ << "frame " << frame_ << ": " << layer_.size() << " games, the best at " << best.state.playerCol << ","
               << best.state.playerRow << " score " << best.score << "\n";
  }
  ++frame_;
  if (!(frame_ < options_.maxFrames && goal_ < 0 && !layer_.empty())) FinishSearch();
  return used;
}

void WinSearch::FinishSearch() {
  phase_ = Phase::kDone;
  if (goal_ < 0) {
    if (progress_) *progress_ << "levelbot: no win found by frame " << frame_ << " (widest layer " << peak_ << ")\n";
    layer_.clear();
    return;
  }
  // The keys, back from the goal.
  std::vector<int> actions;
  int at = goal_;
  for (std::size_t l = history_.size() - 1; l > 0; --l) {
    actions.push_back(history_[l][static_cast<std::size_t>(at)].second);
    at = history_[l][static_cast<std::size_t>(at)].first;
  }
  std::reverse(actions.begin(), actions.end());
  std::ostringstream script;
  for (const std::string& line : prefixLines_) script << line << "\n";
  int bombs = 0;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const Action& action = Actions()[static_cast<std::size_t>(actions[i])];
    if (!action.key.empty()) script << firstFrame_ + static_cast<long>(i) << " " << dos::KeyScriptName(action.key) << "\n";
    bombs += actions[i] >= static_cast<int>(kFirstBombAction) ? 1 : 0;
  }
  if (progress_) *progress_ << "levelbot: won in frame " << frame_ - 1 << " (" << bombs << " bombs, widest layer " << peak_ << ")\n";
  script_ = script.str();
  winFrame_ = frame_ - 1;
  layer_.clear();
  history_.clear();
}

std::optional<std::string> FindWinningScript(const Options& options) {
  WinSearch search(options, &std::cerr);
  while (!search.Advance(1L << 20)) {
  }
  return search.script();
}

}  // namespace zv::levelbot
