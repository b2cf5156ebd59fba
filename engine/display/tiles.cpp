/*
 * Holds the look of each drawable cell code in a hand-written table and builds from it, at compile
 * time, the pointer index that FindTile reads. A code without a row keeps a null entry, so
 * DrawTile leaves the screen alone there.
 */
#include "engine/display/tiles.h"

#include <array>
#include <cstdint>

namespace zv {
namespace {

constexpr int bg = kLevelBackground;

// The blank glyphs still paint their background, which is how a cell set to "0" erases the actor
// that stood on it. The size must match the rows: a larger one leaves an entry with an empty code,
// which the check below rejects.
constexpr std::array<TileLook, 34> kTiles = {{
    // code     glyph  foreground         background
    {"0",        0x20, 0,                 bg},
    {"L",        0x20, 0,                 bg},
    {"R",        0x20, 0,                 bg},
    {"P",        0x20, 0,                 bg},
    {"1",        0xB2, 2,                 0},
    {"2",        0xB2, 14,                0},
    {"3",        0xB1, 7,                 0},
    {"4",        0xE2, 6,                 bg},
    {"5",        0xDB, 15,                bg},
    {"I",        0x40, kRandomTeleporter, bg},
    {"O",        0x40, kRandomTeleporter, bg},
    {".",        0x2E, 15,                bg},
    {"H",        0x02, 8,                 bg},
    {"+",        0xF0, 3,                 bg},
    {"[",        0x60, 2,                 bg},
    {"]",        0x27, 2,                 bg},
    {"<",        0xAE, 0,                 7},
    {">",        0xAF, 0,                 7},
    {"S",        0x01, 12,                bg},
    {"SD",       0x01, 12,                bg},
    {"=",        0x02, 15,                bg},
    {"=D",       0x02, 15,                bg},
    {"?",        0x01, 14,                bg},
    {"?D",       0x01, 14,                bg},
    {"*",        0x2A, kRandomStar,       bg},
    {"*D",       0x2A, kRandomStar,       bg},
    {"\xB3",     0xB3, 7,                 bg},  // │ hazard
    {"^",        0xF7, 12,                4},   // lava
    {"~",        0xF7, 3,                 1},   // water
    {"\xA2",     0xA2, 9,                 bg},  // ó bomb supply
    {"W",        0x04, 12,                bg},
    {"X",        0x04, 12,                bg},
    {"Y",        0x04, 12,                bg},
    {"Z",        0x04, 12,                bg},
}};

// A two-character code with another ending, say "SX", would otherwise land in the slot of "SD".
constexpr bool EveryCodeIndexed() {
  for (const TileLook& tile : kTiles) {
    const bool plain = tile.code.size() == 1;
    const bool marked = tile.code.size() == 2 && tile.code[1] == kMovedMarkSuffix;
    if (!plain && !marked) return false;
  }
  return true;
}
static_assert(EveryCodeIndexed(), "a tile code the index cannot find");

}  // namespace

extern constexpr std::array<const TileLook*, 2 * 256> kTileByCode = [] {
  std::array<const TileLook*, 2 * 256> index{};
  for (const TileLook& tile : kTiles) {
    // Unsigned, so that codes above 0x7F such as "\xB3" give 179 and not a negative index.
    const auto first = static_cast<unsigned char>(tile.code[0]);
    // "S" (83) goes to slot 83 and "SD" to 256 + 83 = 339.
    const TileLook*& slot = index[tile.code.size() == 1 ? first : 256 + first];
    if (slot == nullptr) slot = &tile;  // the first of equal codes, as a search finds it
  }
  return index;
}();

}  // namespace zv
