#include "tools/levelcheck/step_memo.h"

#include <array>
#include <bit>
#include <string_view>

namespace zv::levelcheck {
namespace {

// Past the two rows and one column a step reads, one more each way.
constexpr int kReachRows = 3;
constexpr int kReachCols = 2;

int CellOf(int col, int row) { return (row + 1) * FrozenLevel::kCols + (col + 1); }

// The bits of a set of diamonds taken at the places of a cell's near ones, packed: which of
// the near diamonds the set holds. By near diamonds, then by set.
constexpr std::array<std::array<std::uint8_t, FrozenLevel::kMasks>, FrozenLevel::kMasks> kNearTaken = [] {
  std::array<std::array<std::uint8_t, FrozenLevel::kMasks>, FrozenLevel::kMasks> packed{};
  for (int near = 0; near < FrozenLevel::kMasks; ++near) {
    for (int taken = 0; taken < FrozenLevel::kMasks; ++taken) {
      int bits = 0, at = 0;
      for (int i = 0; i < 4; ++i) {
        if (!(near >> i & 1)) continue;
        bits |= (taken >> i & 1) << at;
        ++at;
      }
      packed[static_cast<std::size_t>(near)][static_cast<std::size_t>(taken)] = static_cast<std::uint8_t>(bits);
    }
  }
  return packed;
}();

}  // namespace

StepMemo::StepMemo(const FrozenLevel& level, const State& start) : level_(level) {
  for (int row = -1; row <= kGridRows; ++row) {
    for (int col = -1; col <= kGridCols; ++col) {
      std::uint8_t near = 0;
      for (int r = row - kReachRows; r <= row + kReachRows; ++r) {
        for (int c = col - kReachCols; c <= col + kReachCols; ++c) {
          for (std::size_t i = 0; i < kDiamondLetters.size(); ++i) {
            if (start.grid(c, r) == std::string_view(&kDiamondLetters[i], 1)) near |= static_cast<std::uint8_t>(1u << i);
          }
        }
      }
      near_[static_cast<std::size_t>(CellOf(col, row))] = near;
    }
  }
  first_.reserve(std::size_t{FrozenLevel::kJumpPhases} * kCells + 1);
  std::uint32_t next = 0;
  // Cell by cell, each cell's phases together: a jump's steps lie side by side.
  for (int cell = 0; cell < kCells; ++cell) {
    for (int phase = 0; phase < FrozenLevel::kJumpPhases; ++phase) {
      first_.push_back(next);
      next += static_cast<std::uint32_t>(kKeys << std::popcount(near_[static_cast<std::size_t>(cell)]));
    }
  }
  first_.push_back(next);
  kept_.resize(next);
}

std::optional<FrozenLevel::Step> StepMemo::StepFrom(const PlayerState& from, std::size_t key, long frame) {
  const int cell = CellOf(from.col, from.row);
  const std::uint8_t near = near_[static_cast<std::size_t>(cell)];
  Kept& kept = kept_[first_[static_cast<std::size_t>(cell * FrozenLevel::kJumpPhases + from.jumpPhase)] +
                     kNearTaken[near][static_cast<std::size_t>(from.taken)] * kKeys + key];
  if (kept == 0) {
    const std::optional<FrozenLevel::Step> step = level_.StepAgain(from, FrameKeys()[key], frame, onBase_);
    // A winning step ends the search: it is not asked for again.
    if (step && step->won) return step;
    kept = 1;
    if (step) {
      const auto gained = static_cast<Kept>(step->to.taken & ~from.taken);
      const PlayerState untaken{step->to.col, step->to.row, step->to.jumpPhase, 0};
      kept |= 2 | gained << 2 | static_cast<Kept>(FrozenLevel::IndexOf(untaken)) << 6;
    }
    return step;
  }
  if (!(kept & 2)) return std::nullopt;
  FrozenLevel::Step step;
  step.to = FrozenLevel::StateOf(static_cast<int>(kept >> 6));
  step.to.taken = from.taken | static_cast<int>(kept >> 2 & 15);
  // Taking the last diamond sets the flags that end the level.
  step.won = step.to.taken == FrozenLevel::kAllTaken;
  return step;
}

}  // namespace zv::levelcheck
