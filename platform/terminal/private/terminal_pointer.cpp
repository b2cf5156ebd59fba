#include "platform/terminal/private/terminal_pointer.h"

#include <curses.h>

#include "platform/keyboard/drawing_keys.h"
#include "platform/screen/text_screen.h"

namespace dos::terminal {
namespace {

// xterm's button-event tracking: a move is reported while a button is held.
constexpr char kMovesOn[] = "\x1b[?1002h";
constexpr char kMovesOff[] = "\x1b[?1002l";
// Off for every report curses may have asked for (clicks, and the extended coordinates): a
// terminal ignores the modes it never took.
constexpr char kReportsOff[] = "\x1b[?1002l\x1b[?1006;1000l";

}  // namespace

std::string TerminalPointer::Follow() {
  const bool wanted = DrawingKeysOn();
  if (wanted == on_) return "";
  on_ = wanted;
  held_ = false;
  // Press and release as they happen (no waiting to make a click of them), and the moves
  // between.
  mouseinterval(0);
  const mmask_t got = mousemask(wanted ? BUTTON1_PRESSED | BUTTON1_RELEASED | REPORT_MOUSE_POSITION : 0, nullptr);
  const bool moves = wanted && got != 0;
  const std::string send = moves ? kMovesOn : moves_ ? kMovesOff : "";
  moves_ = moves;
  return send;
}

std::string TerminalPointer::Forget() {
  const std::string send = moves_ ? kMovesOff : "";
  on_ = moves_ = held_ = false;
  return send;
}

std::string TerminalPointer::CrashOff() const { return on_ ? kReportsOff : ""; }

void TerminalPointer::Take(int top, int left, std::vector<std::string>& keys) {
  MEVENT event{};
  if (getmouse(&event) != OK || !on_) return;
  const int col = event.x - left + 1;
  const int row = event.y - top + 1;
  const bool inside = col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
  auto put = [&](PointerKey::Kind kind) {
    const PointerKey key{kind, inside ? col : lastCol_, inside ? row : lastRow_};
    lastCol_ = key.col;
    lastRow_ = key.row;
    keys.push_back(PointerKeyText(key));
  };
  // Curses keeps only the last of the events that come in one read: a move or a release may
  // stand for the press before it.
  const bool press = (event.bstate & BUTTON1_PRESSED) != 0;
  const bool release = (event.bstate & BUTTON1_RELEASED) != 0;
  const bool move = (event.bstate & REPORT_MOUSE_POSITION) != 0;
  if (!held_ && (press || move || release)) {
    if (!inside) return;
    put(PointerKey::Kind::kPress);
    held_ = true;
  } else if (held_ && move && inside && (col != lastCol_ || row != lastRow_)) {
    put(PointerKey::Kind::kDrag);
  }
  if (held_ && release) {
    if (inside && (col != lastCol_ || row != lastRow_)) put(PointerKey::Kind::kDrag);
    put(PointerKey::Kind::kRelease);
    held_ = false;
  }
}

}  // namespace dos::terminal
