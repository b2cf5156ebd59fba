#pragma once
// The frozen level's steps, each run once for every set of diamonds that cannot tell it apart.
// The search meets each cell and jump phase again under each set of diamonds taken (some ten
// times over); the step from it is the same under all of them unless a diamond lies within its
// reach, since the sets differ only in the diamonds' cells and flags:
// - a step reads the cells of at most two rows and one column around where it starts (the
//   neighbour copies, a fall and a Down key, a jump's and a ladder's row, the tile it ends
//   on), and a teleport looks only for "O";
// - a diamond and the "0" it leaves are the same to every test but the tile's own effect: open,
//   not solid, not a ladder, no hazard;
// - the flags say only whether all four are taken, which ends the level.
// So a step is kept under the diamonds near its cell (a margin past its reach) that are still
// there, and given again to every set that holds the same of those.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/levelcheck/frozen_level.h"

namespace zv::levelcheck {

class StepMemo {
 public:
  explicit StepMemo(const FrozenLevel& level, const State& start);

  // FrozenLevel::StepFrom of FrameKeys()[key], run the first time only.
  std::optional<FrozenLevel::Step> StepFrom(const PlayerState& from, std::size_t key, long frame);
  // Something else ran on the game since the last step (a search taken a piece at a time
  // puts the game back between pieces): the next step starts from a whole copy.
  void GameChanged() { onBase_ = -1; }

 private:
  static constexpr int kCells = FrozenLevel::kCols * FrozenLevel::kRows;
  static constexpr std::size_t kKeys = 6;

  // A step as kept: bit 0 set once it has run, bit 1 when there is a step, bits 2 to 5 the
  // diamonds it takes, and above them the state it leads to with no diamond taken.
  using Kept = std::uint32_t;

  const FrozenLevel& level_;
  std::array<std::uint8_t, kCells> near_{};  // by cell: the diamonds within a step's reach
  std::vector<std::uint32_t> first_;         // by cell and phase: where its kept steps begin
  std::vector<Kept> kept_;
  int onBase_ = -1;  // FrozenLevel::StepAgain's note
};

}  // namespace zv::levelcheck
