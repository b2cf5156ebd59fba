// Can the four diamonds be collected? A breadth-first search over what the player's step can
// lead to, one frame a level of the search, run with the engine's own UpdatePlayer on copies
// of the game so that every rule of movement is the game's own.
//
// What the search leaves out, and why:
// - The actors are frozen where the level puts them (no SweepActors): they walk, chase and
//   fly, and bombs remove them, so where they start is no wall. The player may pass their
//   cells; the search is protected from them (invulnerable) as a player with hearts to spare.
// - Lava and spikes ("^", a bar) never move: a route through them costs a heart each time, so
//   the search never lets the player end a frame in one. The bottom row kills, as in play.
// - No clock: the time bonus and the 99 seconds are judged from the frame count afterwards.
// A state is the player's cell, the jump phase and which diamonds are taken: nothing else that
// UpdatePlayer reads changes between frames when no actor moves and no bomb is thrown.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/grid.h"
#include "engine/play/play.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "tools/levelcheck/private_checks.h"

namespace zv::levelcheck {
namespace {

constexpr int kJumpPhases = 18;  // 0 to 17
constexpr int kMasks = 16;       // W, X, Y, Z taken or not
constexpr int kCols = kGridCols + 2;  // one more each side: a move may reach just past the grid
constexpr int kRows = kGridRows + 2;
constexpr std::array<char, 4> kDiamonds = {'W', 'X', 'Y', 'Z'};

// The keys a player can give in a frame: none, or one of the five movement keys.
const std::array<std::string, 6>& FrameKeys() {
  static const std::array<std::string, 6> keys = {"", dos::kKeyUp, " ", dos::kKeyDown, dos::kKeyLeft, dos::kKeyRight};
  return keys;
}

struct Node {
  int col, row, jumpPhase, taken;  // taken: bit i set when kDiamonds[i] is collected
};

int IndexOf(const Node& n) {
  return ((n.taken * kJumpPhases + n.jumpPhase) * kRows + (n.row + 1)) * kCols + (n.col + 1);
}

bool Representable(const Node& n) {
  return n.col >= -1 && n.col <= kGridCols && n.row >= -1 && n.row <= kGridRows && n.jumpPhase >= 0 &&
         n.jumpPhase < kJumpPhases;
}

int TakenMask(const State& g) {
  return (g.diamondW == 0 ? 1 : 0) | (g.diamondX == 0 ? 2 : 0) | (g.diamondY == 0 ? 4 : 0) | (g.diamondZ == 0 ? 8 : 0);
}

bool StaticHazard(const CellCode& cell) { return cell == "^" || cell == "\xB3"; }

}  // namespace

SearchResult SearchDiamonds() {
  SearchResult result;
  dos::Machine& machine = dos::M();

  // The game as the level starts, with the search's protections; one copy per set of diamonds
  // taken, with those diamonds gone from the map as a restart would show it.
  State start = game;
  start.soundSetting = "OFF";
  start.invulnerable = 1;
  start.hitTime = 0;  // hitTime - 3 never equals timeLeft: the protection lasts
  start.jumpPhase = 0;
  start.levelOver = 0;
  start.diamondW = start.diamondX = start.diamondY = start.diamondZ = 1;
  // Nothing of the music, and no effect text, is needed where nothing sounds: smaller copies.
  start.musicLines.clear();
  start.musicLineCount = 0;
  for (std::string& effect : start.soundEffects) effect.clear();
  std::array<State, kMasks> bases;
  for (int taken = 0; taken < kMasks; ++taken) {
    State& base = bases[static_cast<std::size_t>(taken)];
    base = start;
    for (int col = 1; col < kGridCols; ++col) {
      for (int row = 2; row < kGridRows; ++row) {
        for (std::size_t i = 0; i < kDiamonds.size(); ++i) {
          if ((taken >> i & 1) && base.grid(col, row) == std::string_view(&kDiamonds[i], 1)) base.grid.Set(col, row, CellCode("0"));
        }
      }
    }
    base.diamondW = taken & 1 ? 0 : 1;
    base.diamondX = taken & 2 ? 0 : 1;
    base.diamondY = taken & 4 ? 0 : 1;
    base.diamondZ = taken & 8 ? 0 : 1;
  }

  const std::size_t size = std::size_t{kMasks} * kJumpPhases * kRows * kCols;
  std::vector<std::int32_t> parent(size, -2);  // -2: not reached; -1: the start
  std::vector<std::uint8_t> keyOf(size, 0);
  std::vector<Node> nodeOf(size);
  std::deque<std::pair<Node, long>> queue;
  const Node first{start.playerCol, start.playerRow, 0, 0};
  int anyTaken = 0;
  if (!Representable(first)) return result;
  parent[static_cast<std::size_t>(IndexOf(first))] = -1;
  nodeOf[static_cast<std::size_t>(IndexOf(first))] = first;
  queue.push_back({first, 0});

  const State saved = game;
  std::int32_t goal = -1;
  while (!queue.empty() && goal < 0) {
    auto [node, frames] = queue.front();
    queue.pop_front();
    for (std::size_t k = 0; k < FrameKeys().size(); ++k) {
      game = bases[static_cast<std::size_t>(node.taken)];
      game.playerCol = node.col;
      game.playerRow = node.row;
      game.jumpPhase = node.jumpPhase;
      game.frameCount = frames;
      machine.keys.Clear();
      if (!FrameKeys()[k].empty()) machine.keys.Push(FrameKeys()[k]);
      UpdatePlayer();

      if (game.healthBar == kDeadHealthBar) continue;
      if (StaticHazard(game.grid(game.playerCol, game.playerRow))) continue;
      const Node next{game.playerCol, game.playerRow, game.jumpPhase, TakenMask(game)};
      if (!Representable(next)) continue;
      const auto index = static_cast<std::size_t>(IndexOf(next));
      if (parent[index] != -2) continue;
      parent[index] = IndexOf(node);
      keyOf[index] = static_cast<std::uint8_t>(k);
      nodeOf[index] = next;
      ++result.statesVisited;
      anyTaken |= next.taken;
      if (next.taken == kMasks - 1 || game.levelOver == 1) {
        goal = static_cast<std::int32_t>(index);
        result.frames = frames + 1;
        break;
      }
      queue.push_back({next, frames + 1});
    }
  }
  game = saved;
  machine.keys.Clear();

  if (goal >= 0) {
    result.allCollected = true;
    std::vector<std::string> route;
    for (std::int32_t at = goal; parent[static_cast<std::size_t>(at)] != -1; at = parent[static_cast<std::size_t>(at)]) {
      route.push_back(FrameKeys()[keyOf[static_cast<std::size_t>(at)]]);
    }
    result.route.assign(route.rbegin(), route.rend());
  } else {
    for (std::size_t i = 0; i < kDiamonds.size(); ++i) {
      if (!(anyTaken >> i & 1)) result.unreachable.push_back(kDiamonds[i]);
    }
  }
  return result;
}

}  // namespace zv::levelcheck
