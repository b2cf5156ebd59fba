#pragma once
// The text screen as the VGA card drew it in mode 3: 80x25 cells of 9x16 pixels, 720x400 in
// all, glyphs from the console font, the 16-colour palette, blinking foregrounds.
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/screen/text_screen.h"
#include "platform/vga/console_font.h"
#include "platform/vga/palettes.h"
#include "platform/vga/vga_palette.h"

namespace dos {

constexpr int kCellWidthPixels = 9;
constexpr int kCellHeightPixels = 16;
constexpr int kPictureWidthPixels = kScreenCols * kCellWidthPixels;    // 720
constexpr int kPictureHeightPixels = kScreenRows * kCellHeightPixels;  // 400

// The card repeats the 8th pixel column into the 9th for the line-drawing codes, so that
// horizontal lines join up; every other character gets a blank 9th column.
constexpr bool RepeatsEighthColumn(std::uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

// Mode 3 scans 449 lines of 900 dots at 28.322 MHz: 70.086 frames a second. Blinking
// characters change every 16 frames (on 16, off 16): about 2.2 times a second.
constexpr double kVgaFramesPerSecond = 28'322'000.0 / (900.0 * 449.0);
constexpr int kBlinkHalfPeriodFrames = 16;
constexpr std::chrono::nanoseconds kBlinkHalfPeriod{
    static_cast<long long>(kBlinkHalfPeriodFrames * 1e9 / kVgaFramesPerSecond)};

// Which half of the blink cycle the card shows `elapsed` after it started: true while
// blinking foregrounds are visible.
constexpr bool BlinkVisible(std::chrono::nanoseconds elapsed) { return (elapsed / kBlinkHalfPeriod) % 2 == 0; }

// 720x400 pixels, 4 bytes each in the order R, G, B, A (A always 255), rows top to bottom.
struct TextPicture {
  static constexpr int kWidth = kPictureWidthPixels;
  static constexpr int kHeight = kPictureHeightPixels;
  static constexpr int kPitchBytes = kWidth * 4;

  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(kPitchBytes * kHeight, 0);

  // The pixel as 0xRRGGBB.
  std::uint32_t At(int x, int y) const;
};

// Draws one cell (row, col counted from 1); `blinkVisible` is the card's blink phase.
void DrawCell(TextPicture& picture, const ConsoleFont& font, int row, int col, ScreenCell cell, bool blinkVisible,
              const Palette& palette = kVgaPalette);
// Draws every cell of the screen.
void DrawScreen(TextPicture& picture, const ConsoleFont& font, const TextScreen& screen, bool blinkVisible,
                const Palette& palette = kVgaPalette);
// Whether any cell blinks: only then does the picture change with the phase.
bool AnyBlinking(const TextScreen& screen);

}  // namespace dos
