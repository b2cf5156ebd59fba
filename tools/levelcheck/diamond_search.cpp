// Can the four diamonds be collected? A breadth-first search over what the player's step can
// lead to in the frozen level (frozen_level.h), one frame a level of the search: the first
// state that has all four is reached in the fewest frames.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/state.h"
#include "platform/machine.h"
#include "tools/levelcheck/frozen_level.h"
#include "tools/levelcheck/private_checks.h"

namespace zv::levelcheck {
SearchResult SearchDiamonds() {
  SearchResult result;
  const FrozenLevel level(game);

  std::vector<std::int32_t> parent(FrozenLevel::kStates, -2);  // -2: not reached; -1: the start
  std::vector<std::uint8_t> keyOf(FrozenLevel::kStates, 0);
  std::deque<std::pair<PlayerState, long>> queue;
  const PlayerState first{game.playerCol, game.playerRow, 0, 0};
  int anyTaken = 0;
  if (FrozenLevel::IndexOf(first) < 0) return result;
  parent[static_cast<std::size_t>(FrozenLevel::IndexOf(first))] = -1;
  queue.push_back({first, 0});

  const State saved = game;
  std::int32_t goal = -1;
  while (!queue.empty() && goal < 0) {
    auto [node, frames] = queue.front();
    queue.pop_front();
    for (std::size_t k = 0; k < FrameKeys().size(); ++k) {
      const std::optional<FrozenLevel::Step> step = level.StepFrom(node, FrameKeys()[k], frames);
      if (!step) continue;
      const auto index = static_cast<std::size_t>(FrozenLevel::IndexOf(step->to));
      if (parent[index] != -2) continue;
      parent[index] = FrozenLevel::IndexOf(node);
      keyOf[index] = static_cast<std::uint8_t>(k);
      ++result.statesVisited;
      anyTaken |= step->to.taken;
      if (step->won) {
        goal = static_cast<std::int32_t>(index);
        result.frames = frames + 1;
        break;
      }
      queue.push_back({step->to, frames + 1});
    }
  }
  game = saved;
  dos::M().keys.Clear();

  if (goal >= 0) {
    result.allCollected = true;
    std::vector<std::string> route;
    for (std::int32_t at = goal; parent[static_cast<std::size_t>(at)] != -1; at = parent[static_cast<std::size_t>(at)]) {
      route.push_back(FrameKeys()[keyOf[static_cast<std::size_t>(at)]]);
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
