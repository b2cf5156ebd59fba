#include "platform/screen/text_screen.h"

#include <algorithm>

namespace dos {

TextScreen::TextScreen() { stamps_.fill(1); }

void TextScreen::Color(int foreground, int background) { attr_ = Attribute(foreground, background); }

void TextScreen::Foreground(int foreground) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (Attribute(foreground, 0) & 0x8F));
}

void TextScreen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kScreenRows);
  col_ = std::clamp(col, 1, kScreenCols);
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

void TextScreen::Put(int row, int col, ScreenCell cell) {
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return;
  // Rewriting a cell with what it holds changes nothing a presenter must send (a dialog
  // redraws its choices on every pass of its key loop).
  if (cells_[Index(row, col)] == cell) return;
  cells_[Index(row, col)] = cell;
  stamps_[Index(row, col)] = ++version_;
}

void TextScreen::PutChar(std::uint8_t ch) {
  if (col_ > kScreenCols) LineEnd();  // the wrap is held back until a character needs the room
  Put(row_, col_, ScreenCell{ch, attr_});
  ++col_;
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
