#pragma once
// levelbot: finds a winning key script for a level with the actors moving, the way a player
// meets it: a search over frames, each frame run with the engine's own sweep, player step and
// pattern advance on copies of the game, bomb throws included. A route that loses a heart is
// not taken, and with a margin of N no frame may end with an actor within N cells of the
// player. It runs on the machine attached, in its game folder.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/state.h"
#include "engine/variant.h"
#include "tools/levelcheck/frozen_level.h"

namespace zv::levelbot {

// "FRAME KEY" lines by frame, as zorbsim reads them.
using ScriptKeys = std::map<long, std::vector<std::string>>;

struct KeyScriptText {
  std::string text;  // as the file holds it
  ScriptKeys keys;
};

struct Options {
  int world = 1;                         // 10 plays the finale's boss
  int margin = 0;                        // an actor's own steps between it and the player
  std::size_t width = 400;               // the games kept for each frame, nearest a win first
  long maxFrames = 1700;
  std::optional<KeyScriptText> prefix;   // played first, as it stands, and kept in the script
  bool bombs = true;
  int bombReach = 14;                    // columns to the nearest actor a bomb is thrown at
  bool chaserKey = false;                // chasers' cells tell games apart too
  // The level file's bytes, instead of the world's level file of the game folder.
  std::optional<std::string> levelBytes;
};

// The search, taken a piece at a time (the level editor runs it behind its drawing).
class WinSearch {
 public:
  // The level started as zorbsim starts it (seed 1). `progress`: where the search says how it
  // goes, or nowhere.
  WinSearch(const Options& options, std::ostream* progress);
  ~WinSearch();
  WinSearch(const WinSearch&) = delete;
  WinSearch& operator=(const WinSearch&) = delete;

  // Goes on for about `budget` frames of play at most; true once the search is over. Runs on
  // the one `game`, `variant` and the machine's keys, and leaves them as it found them.
  bool Advance(long budget);
  bool Done() const { return phase_ == Phase::kDone; }
  // Once done: the winning script (the prefix's lines first), or nothing when no win was found
  // by maxFrames; and the frame the level was won in.
  const std::optional<std::string>& script() const { return script_; }
  long winFrame() const { return winFrame_; }

  struct Node {
    State state;
    int parent;  // index in the previous layer
    int action;
    int score;   // for the width limit: nearer a win is higher
  };

 private:
  enum class Phase { kMeasure, kPrefix, kSearch, kDone };
  long MeasureSome(long budget);
  void PlayPrefix();
  long SearchSome(long budget);
  void FinishSearch();

  Options options_;
  std::ostream* progress_;
  Phase phase_ = Phase::kMeasure;
  State state_;                // the game between two pieces
  RunnerVariant variant_;
  // The measure of how far a game is from a win: frames still needed with the actors frozen.
  State start_;
  std::optional<levelcheck::FrozenLevel> frozen_;
  std::vector<std::vector<int>> into_;
  std::vector<char> reached_;
  std::vector<levelcheck::PlayerState> measureQueue_;
  std::size_t measureAt_ = 0;
  std::vector<int> goals_;
  int first_ = 0;
  std::vector<int> framesToWin_;
  // The search over frames.
  std::vector<std::string> prefixLines_;
  long frame_ = 0;
  long firstFrame_ = 0;
  std::vector<std::vector<std::pair<int, int>>> history_;  // per layer: parent, action
  std::vector<Node> layer_;
  std::vector<Node> next_;
  std::unordered_set<std::uint64_t> seen_;
  std::size_t node_ = 0;
  int goal_ = -1;
  std::size_t peak_ = 0;
  std::optional<std::string> script_;
  long winFrame_ = -1;
};

// The whole search at once: the winning script (the prefix's lines first), or nothing when no
// win is found by maxFrames. Its progress goes to stderr.
std::optional<std::string> FindWinningScript(const Options& options);

// Plays `keys` and tells its bombs, diamonds and closest calls on `out`, then plays it again
// `trials` times with frames of hesitation at random places (where the player stands) to
// show how much it leans on exact timing. True when the script wins.
bool ExplainScript(const Options& options, const ScriptKeys& keys, int trials, std::ostream& out);

}  // namespace zv::levelbot
