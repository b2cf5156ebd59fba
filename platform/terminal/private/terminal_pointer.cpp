#include "platform/terminal/private/terminal_pointer.h"

#include <curses.h>

#include "platform/keyboard/drawing_keys.h"
#include "platform/screen/text_screen.h"

namespace dos::terminal {

void TerminalPointer::Follow() {
  const bool wanted = DrawingKeysOn();
  if (wanted == on_) return;
  on_ = wanted;
  held_ = false;
  // Press and release as they happen (no waiting to make a click of them), and the moves
  // between, which the terminal reports while a button is held.
  mouseinterval(0);
  mousemask(wanted ? BUTTON1_PRESSED | BUTTON1_RELEASED | REPORT_MOUSE_POSITION : 0, nullptr);
}

std::optional<std::string> TerminalPointer::Take(int top, int left) {
  MEVENT event{};
  if (getmouse(&event) != OK || !on_) return std::nullopt;
  const int col = event.x - left + 1;
  const int row = event.y - top + 1;
  const bool inside = col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
  PointerKey key;
  if (event.bstate & BUTTON1_PRESSED) {
    if (!inside) return std::nullopt;
    held_ = true;
    key.kind = PointerKey::Kind::kPress;
  } else if (event.bstate & BUTTON1_RELEASED) {
    if (!held_) return std::nullopt;
    held_ = false;
    key.kind = PointerKey::Kind::kRelease;
  } else if (event.bstate & REPORT_MOUSE_POSITION) {
    if (!held_ || !inside || (col == lastCol_ && row == lastRow_)) return std::nullopt;
    key.kind = PointerKey::Kind::kDrag;
  } else {
    return std::nullopt;
  }
  key.col = inside ? col : lastCol_;
  key.row = inside ? row : lastRow_;
  lastCol_ = key.col;
  lastRow_ = key.row;
  return PointerKeyText(key);
}

}  // namespace dos::terminal
