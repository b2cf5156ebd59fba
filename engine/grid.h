#pragma once
// The map grid: 23 rows (0-22) by 79 columns (0-78) of cell codes, addressed (column, row).
// Cells outside it read as the empty text, which is open for the player, blocks every actor
// and draws nothing; writes outside it are dropped. No move can reach past its storage.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/cell_code.h"

namespace zv {

constexpr int kGridCols = 79;  // columns 0 to 78
constexpr int kGridRows = 23;  // rows 0 to 22

// The first characters of the codes the actor sweep acts on: the actors "S", "=", "?", "*"
// (and their moved marks) and the teleporters "I", "O" it redraws.
inline constexpr std::string_view kSweptFirstCharacters = "S=?*IO";

class Grid {
 public:
  static constexpr bool Inside(int col, int row) {
    return col >= 0 && col < kGridCols && row >= 0 && row < kGridRows;
  }
  static constexpr bool IsSwept(const CellCode& code) { return kSwept[static_cast<unsigned char>(code.first())]; }

  const CellCode& operator()(int col, int row) const {
    static constexpr CellCode kOutside{};
    return Inside(col, row) ? cells_[Index(col, row)] : kOutside;
  }
  void Set(int col, int row, CellCode code) {
    if (!Inside(col, row)) return;
    cells_[Index(col, row)] = code;
    const std::uint32_t bit = std::uint32_t{1} << row;
    sweptRows_[col] = IsSwept(code) ? (sweptRows_[col] | bit) : (sweptRows_[col] & ~bit);
  }
  void Clear() {
    cells_.fill(CellCode{});
    sweptRows_.fill(0);
  }
  // The rows of column `col` (inside the grid) whose code IsSwept, bit r for row r: kept with
  // every write, so the sweep passes by ground and wall without reading them.
  std::uint32_t SweptRows(int col) const { return sweptRows_[static_cast<std::size_t>(col)]; }
  bool operator==(const Grid&) const = default;

 private:
  static constexpr std::array<bool, 256> kSwept = [] {
    std::array<bool, 256> swept{};
    for (char c : kSweptFirstCharacters) swept[static_cast<unsigned char>(c)] = true;
    return swept;
  }();
  static_assert(kGridRows <= 32, "a column's rows fit one 32-bit word");

  static constexpr int Index(int col, int row) { return row * kGridCols + col; }
  std::array<CellCode, kGridCols * kGridRows> cells_{};
  std::array<std::uint32_t, kGridCols> sweptRows_{};
};

}  // namespace zv
