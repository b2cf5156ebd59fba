#include "platform/vga/text_picture.h"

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

}  // namespace

std::uint32_t TextPicture::At(int x, int y) const {
  const std::uint8_t* at = &rgba[static_cast<std::size_t>(y) * kPitchBytes + static_cast<std::size_t>(x) * 4];
  return (std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2];
}

void DrawCell(TextPicture& picture, const ConsoleFont& font, int row, int col, ScreenCell cell, bool blinkVisible,
              const Palette& palette) {
  // Bit 7 is blink, not a bright background, as the card is set up at boot.
  const std::uint32_t background = palette[(cell.attr >> 4) & 0x07];
  const bool hidden = (cell.attr & kBlinkBit) != 0 && !blinkVisible;
  const std::uint32_t foreground = hidden ? background : palette[cell.attr & 0x0F];
  const Glyph& glyph = font.ForCp437(cell.ch);
  const bool ninthRepeats = RepeatsEighthColumn(cell.ch);
  const int x0 = (col - 1) * kCellWidthPixels;
  const int y0 = (row - 1) * kCellHeightPixels;
  for (int y = 0; y < kCellHeightPixels; ++y) {
    std::uint8_t* line = &picture.rgba[static_cast<std::size_t>(y0 + y) * TextPicture::kPitchBytes +
                                       static_cast<std::size_t>(x0) * 4];
    const std::uint8_t bits = glyph[y];
    for (int x = 0; x < kGlyphWidthPixels; ++x) {
      PutPixel(line + x * 4, (bits & (0x80 >> x)) ? foreground : background);
    }
    PutPixel(line + kGlyphWidthPixels * 4, (ninthRepeats && (bits & 0x01)) ? foreground : background);
  }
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
