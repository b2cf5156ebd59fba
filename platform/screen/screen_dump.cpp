/*
 * Walks the screen model row by row, counting from 1 as it does, and turns each cell's character
 * into UTF-8; the full dump then walks the cells again for their attributes.
 */
#include "platform/screen/screen_dump.h"

#include "platform/screen/cp437.h"

namespace dos {

std::string RowText(const TextScreen& screen, int row) {
  std::string line;
  for (int col = 1; col <= kScreenCols; ++col) AppendUtf8(line, Cp437ToUnicode(screen.At(row, col).ch));
  return line;
}

std::string ScreenText(const TextScreen& screen) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) out += RowText(screen, row) + "\n";
  return out;
}

std::string ScreenDump(const TextScreen& screen) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = ScreenText(screen) + "--\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      std::uint8_t a = screen.At(row, col).attr;
      // High nibble first: 0x1E comes out as "1e", blue background then yellow foreground.
      out += kHex[a >> 4];
      out += kHex[a & 15];
    }
    out += '\n';
  }
  return out;
}

}  // namespace dos
