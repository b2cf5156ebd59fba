#include "tools/levelcheck/diamond_search.h"

#include <cstdio>
#include <string_view>

#include "engine/state.h"
#include "platform/machine.h"
#include "tools/levelcheck/private_checks.h"

namespace zv::levelcheck {

DiamondSearch::DiamondSearch()
    : level_(game), grid_(game.grid), parent_(FrozenLevel::kStates, -2), keyOf_(FrozenLevel::kStates, 0) {
  const PlayerState first{game.playerCol, game.playerRow, 0, 0};
  if (FrozenLevel::IndexOf(first) < 0) {
    done_ = true;  // a start off the numbered cells reaches nothing
    return;
  }
  parent_[static_cast<std::size_t>(FrozenLevel::IndexOf(first))] = -1;
  queue_.push_back({first, 0});
}

bool DiamondSearch::Advance(long steps) {
  if (done_) return true;
  const State saved = game;
  for (long taken = 0; taken < steps && !queue_.empty() && goal_ < 0; ++taken) {
    auto [node, frames] = queue_.front();
    queue_.pop_front();
    for (std::size_t k = 0; k < FrameKeys().size(); ++k) {
      const std::optional<FrozenLevel::Step> step = level_.StepFrom(node, FrameKeys()[k], frames);
      if (!step) continue;
      const auto index = static_cast<std::size_t>(FrozenLevel::IndexOf(step->to));
      if (parent_[index] != -2) continue;
      parent_[index] = FrozenLevel::IndexOf(node);
      keyOf_[index] = static_cast<std::uint8_t>(k);
      ++result_.statesVisited;
      anyTaken_ |= step->to.taken;
      if (step->won) {
        goal_ = static_cast<std::int32_t>(index);
        result_.frames = frames + 1;
        break;
      }
      queue_.push_back({step->to, frames + 1});
    }
  }
  game = saved;
  dos::M().keys.Clear();
  if (queue_.empty() || goal_ >= 0) Finish();
  return done_;
}

void DiamondSearch::Finish() {
  done_ = true;
  if (goal_ >= 0) {
    result_.allCollected = true;
    std::vector<std::string> route;
    for (std::int32_t at = goal_; parent_[static_cast<std::size_t>(at)] != -1; at = parent_[static_cast<std::size_t>(at)]) {
      route.push_back(FrameKeys()[keyOf_[static_cast<std::size_t>(at)]]);
    }
    result_.route.assign(route.rbegin(), route.rend());
  } else {
    for (std::size_t i = 0; i < kDiamondLetters.size(); ++i) {
      if (!(anyTaken_ >> i & 1)) result_.unreachable.push_back(kDiamondLetters[i]);
    }
  }
  // The search's memory goes as soon as it is over: a few MB.
  std::vector<std::int32_t>().swap(parent_);
  std::vector<std::uint8_t>().swap(keyOf_);
  queue_.clear();
}

SearchResult SearchDiamonds() {
  DiamondSearch search;
  while (!search.Advance(1L << 20)) {
  }
  return search.result();
}

void AddSearchFindings(const std::string& shown, const Grid& grid, const SearchResult& search, LevelReport& report) {
  if (!search.allCollected) {
    for (char diamond : search.unreachable) {
      for (int row = 2; row <= 22; ++row) {
        for (int col = 1; col <= 78; ++col) {
          if (grid(col, row) == std::string_view(&diamond, 1)) {
            report.problems.push_back({shown, row - 1, col, std::string("diamond \"") + diamond + "\" cannot be reached", true});
          }
        }
      }
    }
    if (search.unreachable.empty()) report.problems.push_back({shown, 1, 1, "each diamond can be reached, but no route collects all four"});
  } else if (static_cast<double>(search.frames) / kFramesPerSecond > kClockSeconds) {
    char text[160];
    std::snprintf(text, sizeof text, "the four diamonds take %ld frames (%.1f s) at best, more than the %d s on the clock",
                  search.frames, static_cast<double>(search.frames) / kFramesPerSecond, kClockSeconds);
    report.problems.push_back({shown, 1, 1, text});
  }
}

}  // namespace zv::levelcheck
