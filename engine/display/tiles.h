#pragma once
// How each cell code looks: its glyph and colours. The player and the boss are not tiles.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/cell_code.h"

namespace zv {

constexpr int kLevelBackground = -1;  // the tile is drawn on backgroundColour
constexpr int kRandomTeleporter = -2;  // foreground floor(15 x r): 0 to 14
constexpr int kRandomStar = -3;        // foreground 14 or 12 with equal chance

struct TileLook {
  std::string_view code;
  std::uint8_t glyph;  // CP437
  int foreground;      // a colour, or one of the random kinds above
  int background;      // a colour, or kLevelBackground
};

// Every frame draws dozens of tiles, so a look is found directly by the code's characters:
// entry c for the plain code c, 256 + c for its moved mark (a trailing "D").
constexpr char kMovedMarkSuffix = 'D';
extern const std::array<const TileLook*, 2 * 256> kTileByCode;

// The look of a cell code, or nullptr for a code that is not drawn.
inline const TileLook* FindTile(const CellCode& code) {
  const auto first = static_cast<unsigned char>(code.first());
  if (code.second() == 0) return kTileByCode[first];
  if (code.second() == kMovedMarkSuffix) return kTileByCode[256 + first];
  return nullptr;
}

// Glyphs drawn by name elsewhere.
constexpr std::uint8_t kGlyphPlayer = 0xDB;  // █
constexpr std::uint8_t kGlyphBomb = 0xA2;    // ó
constexpr std::uint8_t kGlyphHeart = 0x03;   // ♥
constexpr std::uint8_t kGlyphDiamond = 0x04;  // ♦

}  // namespace zv
