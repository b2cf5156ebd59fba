// Can the four diamonds be collected? A breadth-first search over what the player's step can
// lead to in the frozen level (frozen_level.h), one frame a level of the search: the first
// state that has all four is reached in the fewest frames. Each step is run once for all the
// sets of diamonds it cannot tell apart (step_memo.h).
#include <cstdint>
#include <vector>

#include "engine/state.h"
#include "platform/machine.h"
#include "tools/levelcheck/frozen_level.h"
#include "tools/levelcheck/private_checks.h"
#include "tools/levelcheck/step_memo.h"

namespace zv::levelcheck {
namespace {

// Whether each state was reached, a bit each: small enough to stay in the cache.
class ReachedStates {
 public:
  ReachedStates() : bits_((FrozenLevel::kStates + 63) / 64, 0) {}
  // True the first time only.
  bool Reach(int index) {
    std::uint64_t& word = bits_[static_cast<std::size_t>(index) / 64];
    const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(index) % 64);
    const bool first = (word & bit) == 0;
    word |= bit;
    return first;
  }

 private:
  std::vector<std::uint64_t> bits_;
};

}  // namespace

SearchResult SearchDiamonds(StepReuse reuse) {
  SearchResult result;
  const FrozenLevel level(game);
  StepMemo steps(level, game);
  const auto& keys = FrameKeys();

  // The states in the order they are reached, each with the one it was reached from (its
  // place in this list) and the key that led on: a level of the search, one frame, after
  // another.
  struct Reached {
    std::int32_t state;
    std::int32_t from;  // -1: the start
    std::uint8_t key;
  };
  std::vector<Reached> queue;
  queue.reserve(std::size_t{1} << 16);
  ReachedStates reached;
  const PlayerState first{game.playerCol, game.playerRow, 0, 0};
  int anyTaken = 0;
  if (FrozenLevel::IndexOf(first) < 0) return result;
  reached.Reach(FrozenLevel::IndexOf(first));
  queue.push_back({FrozenLevel::IndexOf(first), -1, 0});

  const State saved = game;
  std::int32_t goalFrom = -1;  // the place of the state the winning step was taken from
  std::uint8_t goalKey = 0;
  long frames = 0;  // of the states from `levelEnd` on, one frame more
  std::size_t levelEnd = queue.size();
  for (std::size_t next = 0; next < queue.size() && goalFrom < 0; ++next) {
    if (next == levelEnd) {
      ++frames;
      levelEnd = queue.size();
    }
    const PlayerState node = FrozenLevel::StateOf(queue[next].state);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::optional<FrozenLevel::Step> step = reuse == StepReuse::kKept ? steps.StepFrom(node, k, frames)
                                                                              : level.StepFrom(node, keys[k], frames);
      if (!step) continue;
      const int index = FrozenLevel::IndexOf(step->to);
      if (!reached.Reach(index)) continue;
      ++result.statesVisited;
      anyTaken |= step->to.taken;
      if (step->won) {
        goalFrom = static_cast<std::int32_t>(next);
        goalKey = static_cast<std::uint8_t>(k);
        result.frames = frames + 1;
        break;
      }
      queue.push_back({index, static_cast<std::int32_t>(next), static_cast<std::uint8_t>(k)});
    }
  }
  game = saved;
  dos::M().keys.Clear();

  if (goalFrom >= 0) {
    result.allCollected = true;
    std::vector<std::string> route = {keys[goalKey]};
    for (std::int32_t at = goalFrom; queue[static_cast<std::size_t>(at)].from >= 0; at = queue[static_cast<std::size_t>(at)].from) {
      route.push_back(keys[queue[static_cast<std::size_t>(at)].key]);
    }
    result.route.assign(route.rbegin(), route.rend());
  } else {
    for (std::size_t i = 0; i < kDiamondLetters.size(); ++i) {
      if (!(anyTaken >> i & 1)) result.unreachable.push_back(kDiamondLetters[i]);
    }
  }
  return result;
}

}  // namespace zv::levelcheck
