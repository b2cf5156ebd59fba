/*
 * Walks the player states breadth first from the game's current position until a step wins or the
 * queue runs dry, then turns the outcome into a route or a list of diamonds, and that into report
 * entries. The queue is also the record of how each state was reached: entries refer to their
 * parent by index, so they must keep their places until the route has been read back. The search
 * borrows the one global game for each piece of work and puts it back before returning.
 */
#include "tools/levelcheck/diamond_search.h"

#include <cstdio>
#include <string_view>

#include "engine/state.h"
#include "platform/machine.h"
#include "tools/levelcheck/private_checks.h"

namespace zv::levelcheck {

DiamondSearch::DiamondSearch(StepReuse reuse)
    : level_(game), steps_(level_, game), reuse_(reuse), grid_(game.grid), reached_((FrozenLevel::kStates + 63) / 64, 0) {
  const PlayerState first{game.playerCol, game.playerRow, 0, 0};
  const int index = FrozenLevel::IndexOf(first);
  if (index < 0) {
    done_ = true;  // a start off the numbered cells reaches nothing
    return;
  }
  queue_.reserve(std::size_t{1} << 16);
  // One bit a state: index 130 is bit 2 of word 2, since 130 / 64 is 2 with 2 left over.
  reached_[static_cast<std::size_t>(index) / 64] |= std::uint64_t{1} << (static_cast<unsigned>(index) % 64);
  queue_.push_back({index, -1, 0});
  levelEnd_ = queue_.size();
}

bool DiamondSearch::Advance(long steps) {
  if (done_) return true;
  const State saved = game;
  steps_.GameChanged();  // the game was put back since the last piece
  const auto& keys = FrameKeys();
  for (long taken = 0; taken < steps && next_ < queue_.size() && goalFrom_ < 0; ++taken, ++next_) {
    // When the last state of a frame has been stepped from, all states of the next are queued, so
    // the queue's size marks their end. The start sits alone at place 0 with levelEnd_ 1; at next_
    // 1, frames_ becomes 1.
    if (next_ == levelEnd_) {
      ++frames_;
      levelEnd_ = queue_.size();
    }
    const PlayerState node = FrozenLevel::StateOf(queue_[next_].state);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::optional<FrozenLevel::Step> step = reuse_ == StepReuse::kKept ? steps_.StepFrom(node, k, frames_)
                                                                               : level_.StepFrom(node, keys[k], frames_);
      if (!step) continue;
      const int index = FrozenLevel::IndexOf(step->to);
      std::uint64_t& word = reached_[static_cast<std::size_t>(index) / 64];
      const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(index) % 64);
      // The queue runs in frame order, so the first arrival at a state took the fewest frames and
      // later ones can be dropped.
      if ((word & bit) != 0) continue;
      word |= bit;
      ++result_.statesVisited;
      anyTaken_ |= step->to.taken;
      // The winning state is not queued: its parent's place and the key suffice to rebuild the
      // route. frames_ counts the steps up to the parent, hence the one added.
      if (step->won) {
        goalFrom_ = static_cast<std::int32_t>(next_);
        goalKey_ = static_cast<std::uint8_t>(k);
        result_.frames = frames_ + 1;
        break;
      }
      queue_.push_back({index, static_cast<std::int32_t>(next_), static_cast<std::uint8_t>(k)});
    }
  }
  game = saved;
  dos::M().keys.Clear();
  if (next_ >= queue_.size() || goalFrom_ >= 0) Finish();
  return done_;
}

void DiamondSearch::Finish() {
  done_ = true;
  const auto& keys = FrameKeys();
  if (goalFrom_ >= 0) {
    result_.allCollected = true;
    // Gathered from the win backwards, then reversed. The start's from of -1 ends the loop before
    // its unused key is added.
    std::vector<std::string> route = {keys[goalKey_]};
    for (std::int32_t at = goalFrom_; queue_[static_cast<std::size_t>(at)].from >= 0; at = queue_[static_cast<std::size_t>(at)].from) {
      route.push_back(keys[queue_[static_cast<std::size_t>(at)].key]);
    }
    result_.route.assign(route.rbegin(), route.rend());
  } else {
    for (std::size_t i = 0; i < kDiamondLetters.size(); ++i) {
      // Bit i belongs to letter i: with anyTaken_ at binary 1011, only the letter at index 2 is
      // listed.
      if (!(anyTaken_ >> i & 1)) result_.unreachable.push_back(kDiamondLetters[i]);
    }
  }
  // The search's memory goes as soon as it is over.
  std::vector<Reached>().swap(queue_);
  std::vector<std::uint64_t>().swap(reached_);
}

SearchResult SearchDiamonds(StepReuse reuse) {
  DiamondSearch search(reuse);
  while (!search.Advance(1L << 20)) {
  }
  return search.result();
}

void AddSearchFindings(const std::string& shown, const Grid& grid, const SearchResult& search, LevelReport& report) {
  if (!search.allCollected) {
    for (char diamond : search.unreachable) {
      for (int row = 2; row <= 22; ++row) {
        for (int col = 1; col <= 78; ++col) {
          // The view's length of 1 matters, as a lone char has no terminating zero.
          if (grid(col, row) == std::string_view(&diamond, 1)) {
            AddAtCell(report, shown, col, row, std::string("diamond \"") + diamond + "\" cannot be reached");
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
