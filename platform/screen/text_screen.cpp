/*
 * Clears, scrolls, restores and prints on the grid of cells, stamping what changes with a rising
 * version.
 */
#include "platform/screen/text_screen.h"

#include <algorithm>

namespace dos {

TextScreen::TextScreen() { stamps_.fill(1); }

void TextScreen::Foreground(int foreground) {
  // Background bits stay, blink and foreground are replaced: foreground 20 on attribute 0x17 gives
  // 0x94.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (Attribute(foreground, 0) & 0x8F));
}

void TextScreen::Restore(const Contents& saved) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) Put(row, col, saved.cells[Index(row, col)]);
  }
  attr_ = saved.attr;
  // Set directly, not through Locate: a saved column may be 81, and clamping it to 80 would lose
  // the held-back wrap.
  row_ = saved.row;
  col_ = saved.col;
}

void TextScreen::Print(std::string_view cp437) {
  for (char c : cp437) PutChar(static_cast<std::uint8_t>(c));
}

void TextScreen::PrintLine(std::string_view cp437) {
  Print(cp437);
  LineEnd();
}

void TextScreen::Cls() {
  ++version_;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    cells_[i] = ScreenCell{' ', attr_};
    stamps_[i] = version_;
  }
  row_ = 1;
  col_ = 1;
}

void TextScreen::LineEnd() {
  col_ = 1;
  if (row_ == kScreenRows) {
    ScrollUp();
  } else {
    ++row_;
  }
}

void TextScreen::ScrollUp() {
  ++version_;
  std::copy(cells_.begin() + kScreenCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kScreenCols, cells_.end(), ScreenCell{' ', attr_});
  stamps_.fill(version_);
}

}  // namespace dos
