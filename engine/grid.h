#pragma once
// The map grid: 23 rows (0-22) by 79 columns (0-78) of cell codes, addressed (column, row).
// Cells outside it read as the empty text, which is open for the player, blocks every actor
// and draws nothing; writes outside it are dropped. No move can reach past its storage.
#include <array>

#include "engine/cell_code.h"

namespace zv {

constexpr int kGridCols = 79;  // columns 0 to 78
constexpr int kGridRows = 23;  // rows 0 to 22

class Grid {
 public:
  static constexpr bool Inside(int col, int row) {
    return col >= 0 && col < kGridCols && row >= 0 && row < kGridRows;
  }
  const CellCode& operator()(int col, int row) const {
    static constexpr CellCode kOutside{};
    return Inside(col, row) ? cells_[Index(col, row)] : kOutside;
  }
  void Set(int col, int row, CellCode code) {
    if (Inside(col, row)) cells_[Index(col, row)] = code;
  }
  void Clear() { cells_.fill(CellCode{}); }
  bool operator==(const Grid&) const = default;

 private:
  static constexpr int Index(int col, int row) { return row * kGridCols + col; }
  std::array<CellCode, kGridCols * kGridRows> cells_{};
};

}  // namespace zv
