/*
 * Sorts cells into classes, two by the number in their text and two by comparing the text with a
 * list of codes. The classes overlap: a cell can be open and a hazard at once.
 */
#include "engine/play/player_tiles.h"

#include <array>
#include <string_view>

#include "engine/runner/number_text.h"

namespace zv {
namespace {

constexpr std::array<std::string_view, 3> kClimbingCodes = {"[", "]", "+"};
// An actor's plain and "D" forms are separate entries, since "S" does not match "SD".
constexpr std::array<std::string_view, 10> kHazardCodes = {
    "S", "SD", "*", "*D", "=", "=D", "?", "?D",
    "^",     // lava
    "\xB3",  // │
};

template <std::size_t N>
bool IsOneOf(const CellCode& cell, const std::array<std::string_view, N>& codes) {
  for (std::string_view code : codes) {
    if (cell == code) return true;
  }
  return false;
}

}  // namespace

bool IsOpen(const CellCode& cell) { return NumberValue(cell.text()) == 0; }
bool IsSolid(const CellCode& cell) { return NumberValue(cell.text()) > 0; }
bool IsClimbing(const CellCode& cell) { return IsOneOf(cell, kClimbingCodes); }
bool IsHazard(const CellCode& cell) { return IsOneOf(cell, kHazardCodes); }

}  // namespace zv
