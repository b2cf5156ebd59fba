/*
 * Plays the terminal window for a program: what is written to the program side of a pty is read
 * from the emulator side and fed to libvterm, which keeps the screen. Output reaches that screen
 * only through Take or TakeArrived, so At, Row and the flags for cursor, mouse and alternate
 * screen tell the state as of the last such call. Type sends bytes the other way, as keystrokes.
 */
#include "tests/terminal/pty_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>

#include <vterm.h>

#include "platform/screen/cp437.h"

namespace zv::test {
namespace {

// Written after the program's output and taken out again: once it is back, all before it is.
constexpr std::string_view kMarker = "\x1b]4242;sync\x07";
// The limit for each wait in Take, not for the whole call.
constexpr int kWaitMs = 10'000;

}  // namespace

PtyTerminal::PtyTerminal(int cols, int rows) : cols_(cols), rows_(rows) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // Both ends stay open for the object's life. As the program side is held here too, a program's
  // exit does not hang up the pty, and its last output can still be read.
  if (openpty(&emulator_, &program_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  vterm_ = vterm_new(rows, cols);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  // Without this libvterm ignores the switch to the alternate screen, and a program's display
  // would overwrite the terminal's own screen.
  vterm_screen_enable_altscreen(screen_, 1);
  // libvterm keeps the pointer and makes no copy, so the table must outlive the terminal. All
  // terminals share it; `this` tells them apart.
  static VTermScreenCallbacks callbacks{};
  callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* self) { return SetTermProp(prop, value, self); };
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // The reset comes after the callbacks are set, so that the properties it sets reach SetTermProp.
  vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
  vterm_free(vterm_);
  close(program_);
  close(emulator_);
}

int PtyTerminal::SetTermProp(int prop, void* value, void* self) {
  auto* terminal = static_cast<PtyTerminal*>(self);
  const auto* v = static_cast<VTermValue*>(value);
  if (prop == VTERM_PROP_CURSORVISIBLE) terminal->cursorVisible_ = v->boolean != 0;
  if (prop == VTERM_PROP_ALTSCREEN) terminal->alternateScreen_ = v->boolean != 0;
  if (prop == VTERM_PROP_MOUSE) terminal->reportsMouse_ = v->number != VTERM_PROP_MOUSE_NONE;
  return 1;
}

// Writes the marker on the program side, behind whatever was written before, and reads until it
// comes back. This needs no guess at how long output takes, but a program in another process may
// still have more to write; TakeArrived serves that case.
std::string PtyTerminal::Take() {
  if (write(program_, kMarker.data(), kMarker.size()) != static_cast<ssize_t>(kMarker.size())) {
    throw std::runtime_error("cannot write the marker");
  }
  // A program in another process may write on after the marker, in the same read.
  std::string bytes;
  // The search covers all bytes so far, since two reads may split the marker.
  while (bytes.find(kMarker) == std::string::npos) {
    pollfd readable{emulator_, POLLIN, 0};
    if (poll(&readable, 1, kWaitMs) != 1) throw std::runtime_error("the terminal's output never came");
    char buffer[4096];
    const ssize_t got = read(emulator_, buffer, sizeof buffer);
    if (got <= 0) throw std::runtime_error("the terminal's output broke off");
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  bytes.erase(bytes.find(kMarker), kMarker.size());
  Feed(bytes);
  return bytes;
}

std::string PtyTerminal::TakeArrived(int waitMs) {
  std::string bytes;
  // Only the first poll waits; the later ones take what is already there. With waitMs 0 the call
  // does not block.
  for (int wait = waitMs;; wait = 0) {
    pollfd readable{emulator_, POLLIN, 0};
    if (poll(&readable, 1, wait) != 1 || (readable.revents & POLLIN) == 0) break;
    char buffer[4096];
    const ssize_t got = read(emulator_, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  Feed(bytes);
  return bytes;
}

void PtyTerminal::Type(std::string_view bytes) {
  // Bytes written on this side pass the pty's input modes like real keys: "\x03" raises SIGINT
  // while ISIG is set and is a plain byte in raw mode.
  if (write(emulator_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot type");
  }
}

void PtyTerminal::Feed(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

PtyTerminal::Cell PtyTerminal::At(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  Cell result;
  // A cell may hold a base character and combining ones after it; a zero ends the list.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) dos::AppendUtf8(result.text, cell.chars[i]);
  if (result.text.empty()) result.text.push_back(' ');  // an empty cell shows a blank
  // A palette colour gives its index, the terminal's default colour -1, and a direct RGB colour
  // -2.
  auto index = [](const VTermColor& color, bool isDefault) {
    if (isDefault) return -1;
    return VTERM_COLOR_IS_INDEXED(&color) ? static_cast<int>(color.indexed.idx) : -2;
  };
  result.foreground = index(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  result.background = index(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  result.bold = cell.attrs.bold != 0;
  result.blink = cell.attrs.blink != 0;
  return result;
}

void PtyTerminal::Resize(int cols, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  // Changing the size also makes the kernel send SIGWINCH to the terminal's foreground programs.
  // The emulator must follow, or its rows would no longer match what they draw.
  if (ioctl(program_, TIOCSWINSZ, &size) != 0) throw std::runtime_error("cannot resize the pty");
  vterm_set_size(vterm_, rows, cols);
  cols_ = cols;
  rows_ = rows;
}

std::string PtyTerminal::Row(int row) const {
  std::string text;
  for (int col = 1; col <= cols_; ++col) text += At(row, col).text;
  // Blanks at the end are cut whatever their colour. In a blank row nothing is found, npos + 1
  // wraps to 0, and the result is "".
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The modes belong to the pty and not to a process, so this also shows what a started program set.
termios PtyTerminal::Modes() const {
  termios modes{};
  tcgetattr(program_, &modes);
  return modes;
}

}  // namespace zv::test
