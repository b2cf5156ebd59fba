/*
 * Sorts a cell into tile classes by the number its text holds or by an exact match with a short
 * list of codes; the hazard class joins two lists, so a code added to either one hurts the player.
 */
#include "engine/play/player_tiles.h"

#include <array>
#include <string_view>

#include "engine/number_text.h"

namespace zv {
namespace {

constexpr std::array<std::string_view, 3> kClimbingCodes = {"[", "]", "+"};
constexpr std::array<std::string_view, 8> kActorCodes = {"S", "SD", "*", "*D", "=", "=D", "?", "?D"};
constexpr std::array<std::string_view, 2> kLavaAndSpikeCodes = {
    "^",     // lava
    "\xB3",  // │ the spike
};

template <std::size_t N>
bool IsOneOf(const CellCode& cell, const std::array<std::string_view, N>& codes) {
  for (std::string_view code : codes) {
    if (cell == code) return true;
  }
  return false;
}

}  // namespace

// Tests for exactly 0, so a negative number would be neither open nor solid.
bool IsOpen(const CellCode& cell) { return NumberValue(cell.text()) == 0; }
bool IsSolid(const CellCode& cell) { return NumberValue(cell.text()) > 0; }
bool IsClimbing(const CellCode& cell) { return IsOneOf(cell, kClimbingCodes); }
bool IsHazard(const CellCode& cell) { return IsOneOf(cell, kActorCodes) || IsLavaOrSpike(cell); }
bool IsLavaOrSpike(const CellCode& cell) { return IsOneOf(cell, kLavaAndSpikeCodes); }

}  // namespace zv
