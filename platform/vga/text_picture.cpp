#include "platform/vga/text_picture.h"

#include <bit>
#include <cstring>

namespace dos {
namespace {

constexpr std::uint8_t kBlinkBit = 0x80;
constexpr std::uint8_t kOpaque = 0xFF;

void PutPixel(std::uint8_t* at, std::uint32_t rgb) {
  at[0] = static_cast<std::uint8_t>(rgb >> 16);
  at[1] = static_cast<std::uint8_t>(rgb >> 8);
  at[2] = static_cast<std::uint8_t>(rgb);
  at[3] = kOpaque;
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;
static_assert(kGlyphWidthPixels == 8, "a glyph's line is four pairs of pixels and the ninth");

// A colour as a pixel's four bytes in one word, in the picture's byte order.
std::uint32_t PixelWord(std::uint32_t rgb) {
  std::uint8_t bytes[4];
  PutPixel(bytes, rgb);
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

std::uint32_t TextPicture::At(int x, int y) const {
  const std::uint8_t* at = &rgba[static_cast<std::size_t>(y) * kPitchBytes + static_cast<std::size_t>(x) * 4];
  return (std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2];
}

CellLines DrawCell(TextPicture& picture, const ConsoleFont& font, int row, int col, ScreenCell cell, bool blinkVisible,
                   const Palette& palette) {
  // Bit 7 is blink, not a bright background, as the card is set up at boot.
  const std::uint32_t background = palette[(cell.attr >> 4) & 0x07];
  const bool hidden = (cell.attr & kBlinkBit) != 0 && !blinkVisible;
  const std::uint32_t foreground = hidden ? background : palette[cell.attr & 0x0F];
  const Glyph& glyph = font.ForCp437(cell.ch);
  const bool ninthRepeats = RepeatsEighthColumn(cell.ch);
  const int x0 = (col - 1) * kCellWidthPixels;
  const int y0 = (row - 1) * kCellHeightPixels;
  const std::uint32_t front = PixelWord(foreground), back = PixelWord(background);
  // Two pixels side by side as their two bits of the glyph say (the left one the higher bit),
  // as one word in the picture's byte order.
  auto pair = [&](std::uint64_t left, std::uint64_t right) { return kLittleEndian ? left | right << 32 : left << 32 | right; };
  const std::uint64_t pairs[4] = {pair(back, back), pair(back, front), pair(front, back), pair(front, front)};
  // A cell's lines lie a picture row apart, seldom still in the cache: all asked for at once
  // rather than waited for one after another.
  for (int y = 0; y < kCellHeightPixels; ++y) {
    const std::uint8_t* line = &picture.rgba[static_cast<std::size_t>(y0 + y) * TextPicture::kPitchBytes +
                                             static_cast<std::size_t>(x0) * 4];
    __builtin_prefetch(line, 1);
    __builtin_prefetch(line + kCellWidthPixels * 4 - 1, 1);
  }
  CellLines changed = 0;
  for (int y = 0; y < kCellHeightPixels; ++y) {
    std::uint8_t* line = &picture.rgba[static_cast<std::size_t>(y0 + y) * TextPicture::kPitchBytes +
                                       static_cast<std::size_t>(x0) * 4];
    const std::uint8_t bits = glyph[y];
    // The line's pixels two to a word, compared with what stands there and written only if
    // they differ (in words, so that nothing waits for bytes just stored).
    std::uint64_t drawn[kGlyphWidthPixels / 2];
    for (int pair = 0; pair < kGlyphWidthPixels / 2; ++pair) drawn[pair] = pairs[(bits >> (6 - 2 * pair)) & 3];
    const std::uint32_t ninth = (ninthRepeats && (bits & 0x01)) ? front : back;
    std::uint64_t standing[kGlyphWidthPixels / 2];
    std::uint32_t standingNinth;
    std::memcpy(standing, line, sizeof standing);
    std::memcpy(&standingNinth, line + sizeof standing, sizeof standingNinth);
    std::uint64_t differ = ninth ^ standingNinth;
    for (int pair = 0; pair < kGlyphWidthPixels / 2; ++pair) differ |= drawn[pair] ^ standing[pair];
    if (differ != 0) {
      std::memcpy(line, drawn, sizeof drawn);
      std::memcpy(line + sizeof drawn, &ninth, sizeof ninth);
      changed = static_cast<CellLines>(changed | 1u << y);
    }
  }
  return changed;
}

void DrawScreen(TextPicture& picture, const ConsoleFont& font, const TextScreen& screen, bool blinkVisible,
                const Palette& palette) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) DrawCell(picture, font, row, col, screen.At(row, col), blinkVisible, palette);
  }
}

bool AnyBlinking(const TextScreen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (screen.At(row, col).attr & kBlinkBit) return true;
    }
  }
  return false;
}

}  // namespace dos
