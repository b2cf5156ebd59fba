#include "engine/display/tiles.h"

#include <array>
#include <cstdint>

namespace zv {
namespace {

constexpr int bg = kLevelBackground;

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

// Every frame draws dozens of tiles, so the table is indexed by the code's first character:
// one index for the plain codes and one for the actors' moved marks (a trailing "D").
constexpr char kMovedMarkSuffix = 'D';
struct TileIndex {
  std::array<std::int8_t, 256> plain;
  std::array<std::int8_t, 256> marked;
};

constexpr TileIndex kTileIndex = [] {
  TileIndex index{};
  index.plain.fill(-1);
  index.marked.fill(-1);
  for (std::size_t i = 0; i < kTiles.size(); ++i) {
    std::string_view code = kTiles[i].code;
    auto first = static_cast<unsigned char>(code[0]);
    std::int8_t& slot = code.size() == 1 ? index.plain[first] : index.marked[first];
    if (slot < 0) slot = static_cast<std::int8_t>(i);  // the first of equal codes, as a search finds it
  }
  return index;
}();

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

const TileLook* FindTile(std::string_view code) {
  std::int8_t i = -1;
  if (code.size() == 1) i = kTileIndex.plain[static_cast<unsigned char>(code[0])];
  if (code.size() == 2 && code[1] == kMovedMarkSuffix) i = kTileIndex.marked[static_cast<unsigned char>(code[0])];
  return i < 0 ? nullptr : &kTiles[static_cast<std::size_t>(i)];
}

}  // namespace zv
