#pragma once
// The 80x25 colour text screen: each cell a code page 437 character and a VGA attribute byte.
// Drawing goes through one current colour pair and a cursor, as on the real card; presenters
// (terminal, window) show the model, the simulator dumps it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen/vga_color.h"  // the colours by name: dos::kYellow, dos::kBlink, ...

namespace dos {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct ScreenCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;  // blink<<7 | background<<4 | foreground
  bool operator==(const ScreenCell&) const = default;
};

// The attribute byte for a COLOR pair: foreground 16-31 blinks, the background keeps 3 bits.
constexpr std::uint8_t Attribute(int foreground, int background) {
  return static_cast<std::uint8_t>(((foreground & 16) << 3) | ((background & 7) << 4) | (foreground & 15));
}

class TextScreen {
 public:
  TextScreen();

  void Color(int foreground, int background) { attr_ = Attribute(foreground, background); }  // COLOR fg, bg
  void Foreground(int foreground);             // COLOR fg: the background stays
  void Locate(int row, int col) {  // 1-based; out-of-screen values are clamped
    row_ = std::clamp(row, 1, kScreenRows);
    col_ = std::clamp(col, 1, kScreenCols);
  }
  void Print(std::string_view cp437);          // PRINT text;  wraps at column 80, scrolls at row 25
  void Print(std::uint8_t cp437) { PutChar(cp437); }  // one glyph by its code
  void PrintLine(std::string_view cp437 = {});  // PRINT text   (with the line end)
  void Cls();                                  // blanks in the current attribute, cursor home

  int Row() const { return row_; }
  int Col() const { return col_ > kScreenCols ? kScreenCols : col_; }
  std::uint8_t CurrentAttribute() const { return attr_; }

  const ScreenCell& At(int row, int col) const { return cells_[Index(row, col)]; }
  // A cell written directly (tests, restoring). Rewriting a cell with what it holds changes
  // nothing a presenter must send (a dialog redraws its choices on every pass of its key loop).
  void Put(int row, int col, ScreenCell cell) {
    if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return;
    if (cells_[Index(row, col)] == cell) return;
    cells_[Index(row, col)] = cell;
    stamps_[Index(row, col)] = ++version_;
  }

  // What the screen holds, without the presenters' stamps: a moment of play keeps it, and a
  // run taken back to that moment restores it, stamping only the cells it changes (presenters
  // then send just those, and the version only ever goes up).
  struct Contents {
    std::array<ScreenCell, kScreenRows * kScreenCols> cells{};
    std::uint8_t attr = 0x07;
    int row = 1;
    int col = 1;
  };
  Contents Save() const { return {cells_, attr_, row_, col_}; }
  void Restore(const Contents& saved);

  // Presenters send only what changed: every write bumps the cell's stamp.
  std::uint64_t Version() const { return version_; }
  std::uint64_t CellVersion(int row, int col) const { return stamps_[Index(row, col)]; }

 private:
  static int Index(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }
  void PutChar(std::uint8_t ch) {
    if (col_ > kScreenCols) LineEnd();  // the wrap is held back until a character needs the room
    Put(row_, col_, ScreenCell{ch, attr_});
    ++col_;
  }
  void LineEnd();
  void ScrollUp();

  std::array<ScreenCell, kScreenRows * kScreenCols> cells_{};
  std::array<std::uint64_t, kScreenRows * kScreenCols> stamps_{};
  std::uint64_t version_ = 1;
  std::uint8_t attr_ = 0x07;
  int row_ = 1;
  int col_ = 1;  // 81: the line is full and wraps when the next character comes
};

}  // namespace dos
