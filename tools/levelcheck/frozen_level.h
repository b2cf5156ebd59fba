#pragma once
// A level with the player alone in it, for searching what the player's step can lead to:
// levelcheck's fewest frames to the four diamonds, and levelbot's measure of how far a game
// is from a win. Each frame is run with the engine's own UpdatePlayer on a copy of the game,
// so every rule of movement is the game's own.
//
// What it leaves out, and why:
// - The actors are frozen where the level puts them (no SweepActors): they walk, chase and
//   fly, and bombs remove them, so where they start is no wall. The player may pass their
//   cells, protected from them (invulnerable) as a player with hearts to spare.
// - Lava and spikes never move: a route through them costs a heart each time, so no step may
//   end in one. The bottom row kills, as in play.
// - No clock and no sound: the time bonus and the 99 seconds are judged from the frame count.
// A player state is the cell, the jump phase and the diamonds taken: nothing else that
// UpdatePlayer reads changes between frames when no actor moves and no bomb is thrown.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/grid.h"
#include "engine/state.h"

namespace zv::levelcheck {

// The diamonds in the order of PlayerState::taken's bits.
inline constexpr std::array<char, 4> kDiamondLetters = {'W', 'X', 'Y', 'Z'};

struct PlayerState {
  int col = 0;
  int row = 0;
  int jumpPhase = 0;
  int taken = 0;  // bit i set when "WXYZ"[i] is collected
};

// The diamonds taken in `g`, as PlayerState::taken counts them.
int TakenMask(const State& g);

// The keys a player can give in a frame without a bomb: none, or one of the five movement keys.
const std::array<std::string, 6>& FrameKeys();

class FrozenLevel {
 public:
  static constexpr int kJumpPhases = 18;  // 0 to 17
  static constexpr int kMasks = 16;       // W, X, Y, Z taken or not
  static constexpr int kAllTaken = kMasks - 1;
  // One cell more each side of the grid: a move may reach just past it.
  static constexpr int kCols = kGridCols + 2;
  static constexpr int kRows = kGridRows + 2;
  static constexpr std::size_t kStates = std::size_t{kMasks} * kJumpPhases * kRows * kCols;

  // The level as `start` holds it, with the search's protections: one copy of the game for
  // each set of diamonds taken, those diamonds gone from the map as a restart shows it.
  explicit FrozenLevel(const State& start);

  // The state's number below kStates, or -1 for one outside the numbered cells.
  static int IndexOf(const PlayerState& s) {
    if (s.col < -1 || s.col > kGridCols || s.row < -1 || s.row > kGridRows || s.jumpPhase < 0 || s.jumpPhase >= kJumpPhases ||
        s.taken < 0 || s.taken >= kMasks) {
      return -1;
    }
    return ((s.taken * kJumpPhases + s.jumpPhase) * kRows + (s.row + 1)) * kCols + (s.col + 1);
  }
  // The state numbered `index` (0 to kStates - 1).
  static PlayerState StateOf(int index) {
    const int col = index % kCols - 1;
    index /= kCols;
    const int row = index % kRows - 1;
    index /= kRows;
    return {col, row, index % kJumpPhases, index / kJumpPhases};
  }

  struct Step {
    PlayerState to;
    bool won = false;  // all four diamonds taken: the level ends here
  };
  // One frame of `key` from `from`, as frame number `frame`: the player's state after it, or
  // nothing when the step costs the last heart, ends in lava or on a spike, or leaves the
  // numbered cells. Runs on the one `game` and the machine's keys, and leaves them as the
  // step left them.
  std::optional<Step> StepFrom(const PlayerState& from, const std::string& key, long frame) const;
  // The same for a caller that has run nothing else on the game since its last StepAgain:
  // while no tile's effect has changed the grid, only what a step changes is put back, not the
  // whole game. `onBase` is the caller's note of that (-1 at first).
  std::optional<Step> StepAgain(const PlayerState& from, const std::string& key, long frame, int& onBase) const;

 private:
  std::optional<Step> StepOnBase(const PlayerState& from, const std::string& key, long frame) const;

  std::array<State, kMasks> bases_;
};

}  // namespace zv::levelcheck
