#pragma once
// The picture of a display kept up to date with its screen: only the cells that changed since
// the last update are drawn again, and the blinking ones when the card's phase has turned. The
// window and the web page both draw this way; each stretches the changed cells again and hands
// on the changed stretch of a row to its own surface. A palette other than the one drawn with
// last draws everything again.
#include <array>
#include <bitset>
#include <cstdint>

#include "platform/vga/text_picture.h"

namespace dos {

// The cells of a row drawn again: bit col - 1 for column col.
using ChangedCells = std::bitset<kScreenCols>;

class PictureUpdates {
 public:
  // Draws what changed into `picture` (everything when `force`) and calls
  // changedRow(row, firstCol, lastCol, cells) for each row with cells drawn. Returns whether it
  // had to look at the screen at all.
  template <class ChangedRow>
  bool Update(TextPicture& picture, const ConsoleFont& font, const TextScreen& screen, bool blinkVisible, bool force,
              const Palette& palette, ChangedRow&& changedRow) {
    if (palette != drawnPalette_) {
      drawnPalette_ = palette;
      force = true;
    }
    const bool phaseChanged = blinkVisible != drawnBlinkVisible_;
    if (!force && screen.Version() == drawnVersion_ && !(phaseChanged && anyBlinking_)) return false;
    bool blinking = false;
    for (int row = 1; row <= kScreenRows; ++row) {
      int first = 0;
      int last = -1;
      ChangedCells cells;
      for (int col = 1; col <= kScreenCols; ++col) {
        const ScreenCell cell = screen.At(row, col);
        ScreenCell& drawn = drawn_[static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1))];
        const bool blinks = (cell.attr & 0x80) != 0;
        blinking = blinking || blinks;
        if (force || cell != drawn || (blinks && phaseChanged)) {
          DrawCell(picture, font, row, col, cell, blinkVisible, palette);
          drawn = cell;
          cells.set(static_cast<std::size_t>(col - 1));
          if (last < 0) first = col;
          last = col;
        }
      }
      if (last >= 0) changedRow(row, first, last, cells);
    }
    drawnVersion_ = screen.Version();
    drawnBlinkVisible_ = blinkVisible;
    anyBlinking_ = blinking;
    return true;
  }

  // Some cell blinks: the picture changes at the next phase even if the screen does not.
  bool AnyBlinking() const { return anyBlinking_; }

 private:
  std::array<ScreenCell, kScreenRows * kScreenCols> drawn_{};  // what the picture shows, cell by cell
  std::uint64_t drawnVersion_ = 0;
  bool drawnBlinkVisible_ = true;
  bool anyBlinking_ = false;
  Palette drawnPalette_ = kVgaPalette;
};

}  // namespace dos
