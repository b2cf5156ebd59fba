#include "platform/terminal/terminal_display.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <curses.h>

#include "platform/host.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/terminal/private/cell_stream.h"
#include "platform/terminal/private/crash_restore.h"
#include "platform/terminal/private/final_screen.h"
#include "platform/terminal/private/key_decoding.h"
#include "platform/terminal/private/stop_signals.h"
#include "platform/terminal/private/terminal_setup.h"
#include "platform/terminal/private/terminfo_strings.h"
#include "platform/terminal/private/vga_colors.h"

namespace dos {
namespace {

using terminal::CellLook;
using terminal::ColorDepth;
using terminal::File;

// A lone Esc counts as the Esc key after this long; the rest of a key's escape sequence
// arrives far sooner, even over a slow remote link.
constexpr int kEscapeDelayMs = 20;
// A resize that came while no wait was watching the terminal is noticed this soon at most.
constexpr std::chrono::milliseconds kResizeCheckPeriod{100};

bool HasString(const char* capability) { return !terminal::Capability(capability).empty(); }

}  // namespace

struct TerminalDisplay::Session {
  Session(int inputFd, int outputFd, const std::string& termType);
  ~Session();
  void DrawCell(int row, int col, const ScreenCell& cell);
  void Send();
  void ThrowIfStopped() const;
  bool InputWaiting() const;
  void ReadTyped();

  int inputFd;
  terminal::Utf8Ctype ctype;
  terminal::StopSignals signals;  // before curses starts: it then leaves SIGINT and SIGTERM to us
  File input;
  File output;
  SCREEN* screen = nullptr;
  ColorDepth depth = ColorDepth::None;
  std::optional<terminal::CellStream> cells;  // curses sets the terminal up and reads keys; cells go out this way
  bool alternateScreen = false;
  bool leavesLastScreen = true;
  terminal::ScreenCells shown{};  // what the terminal shows now
  const TextScreen* lastScreen = nullptr;
  std::uint64_t lastVersion = 0;
  bool redrawAll = true;
  std::chrono::steady_clock::time_point lastCursesRead{};
  // Keys read while a wait went on: the host takes them in at the wait's end, and the
  // terminal is not left with unread bytes that would wake every wait at once.
  std::vector<std::string> typed;
  std::optional<terminal::CrashRestore> crashRestore;  // last: the first to go at the end
};

TerminalDisplay::Session::Session(int readFd, int writeFd, const std::string& termType)
    : inputFd(readFd), input(terminal::OpenStream(readFd, "r")), output(terminal::OpenStream(writeFd, "w")) {
  termios startMode{};
  const bool modeKnown = tcgetattr(writeFd, &startMode) == 0;
  // The size comes from the terminal itself, never from LINES and COLUMNS left in the environment.
  use_env(FALSE);
  use_tioctl(TRUE);
  screen = newterm(termType.c_str(), output.get(), input.get());
  if (screen == nullptr) {
    throw DisplayError("the terminal type \"" + termType + "\" is not in the terminfo database", kCannotStartStatus);
  }
  if (!HasString("cup")) {
    endwin();
    delscreen(screen);
    screen = nullptr;
    throw DisplayError("the terminal type \"" + termType + "\" cannot place the cursor", kCannotStartStatus);
  }
  // Raw: Ctrl+C arrives as a byte (and stops the program), Ctrl+S and Ctrl+Z do not freeze it.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  set_escdelay(kEscapeDelayMs);
  for (const terminal::ExtraKeySequence& sequence : terminal::ExtraKeySequences()) {
    if (key_defined(sequence.bytes) == 0) define_key(sequence.bytes, sequence.keyCode);
  }
  const int colors = tigetnum("colors");
  if (colors >= 8 && ((HasString("setaf") && HasString("setab")) || (HasString("setf") && HasString("setb")))) {
    depth = colors >= 16 ? ColorDepth::Sixteen : ColorDepth::Eight;
  }
  cells.emplace(terminal::SequencesFromTerminfo(depth, LINES, COLS), depth);
  // Curses clears the screen now, once; after that it never paints (stdscr stays untouched,
  // so reading keys refreshes nothing) until a resize, when the cells are all sent again.
  refresh();
  // The game's screen goes where the terminal keeps full-screen programs (the alternate
  // screen, when it has one), and on the way out its last lines are written again into the
  // terminal's own screen. Suppressing the switch instead would mean editing the terminal's
  // description, which lives in files of many layouts; writing the lines again works on any
  // terminal, keeps the shell's scrollback intact, and puts the last words right below the
  // command that started the program, as DOS does.
  alternateScreen = HasString("smcup");
  const char* lastScreen = std::getenv(kLastScreenVariable);
  leavesLastScreen = lastScreen == nullptr || std::string_view(lastScreen) != "none";
  if (modeKnown) {
    using terminal::Capability;
    const std::string reset = Capability("sgr0") + Capability("cnorm") + Capability("rmkx") +
                              (alternateScreen ? Capability("rmcup") : std::string{});
    crashRestore.emplace(writeFd, startMode, reset);
  }
}

TerminalDisplay::Session::~Session() {
  if (screen == nullptr) return;
  cells->Plain();  // curses believes the attributes are off: make it so before it writes again
  Send();
  endwin();
  // After a stop by Ctrl+C or a signal the playfield is of no use in the terminal's scrollback.
  if (alternateScreen && leavesLastScreen && signals.Pending() == 0) {
    const std::string text = terminal::FinalScreenText(shown, depth);
    std::fwrite(text.data(), 1, text.size(), output.get());
  }
  std::fflush(output.get());
  delscreen(screen);
}

void TerminalDisplay::Session::DrawCell(int row, int col, const ScreenCell& cell) {
  cells->Put(row, col, cell, shown);
  shown[terminal::CellIndex(row, col)] = cell;
}

void TerminalDisplay::Session::Send() {
  const std::string bytes = cells->Take();
  std::fflush(output.get());  // anything curses left in the stream goes first
  const int fd = fileno(output.get());
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t wrote = write(fd, bytes.data() + sent, bytes.size() - sent);
    if (wrote > 0) {
      sent += static_cast<std::size_t>(wrote);
    } else if (wrote == 0 || errno != EINTR) {
      return;  // the terminal has gone: the next key read notices
    }
  }
}

bool TerminalDisplay::Session::InputWaiting() const {
  pollfd waiting{inputFd, POLLIN, 0};
  return poll(&waiting, 1, 0) > 0;
}

void TerminalDisplay::Session::ReadTyped() {
  lastCursesRead = std::chrono::steady_clock::now();
  wint_t code = 0;
  for (int kind = wget_wch(stdscr, &code); kind != ERR; kind = wget_wch(stdscr, &code)) {
    if (kind == KEY_CODE_YES) {
      if (code == KEY_RESIZE) {
        // The terminal may have lost or moved what it showed: paint it all again.
        redrawAll = true;
        cells->Plain();  // curses clears with the attributes it believes set
        Send();
        cells->Forget();
        clearok(curscr, TRUE);
        continue;
      }
      typed.push_back(terminal::InkeyOfKeyCode(static_cast<int>(code)));
    } else if (code == terminal::kCtrlC) {
      signals.Note(SIGINT);
      break;
    } else {
      typed.push_back(terminal::InkeyOfCharacter(static_cast<char32_t>(code)));
    }
  }
}

void TerminalDisplay::Session::ThrowIfStopped() const {
  if (const int signal = signals.Pending(); signal != 0) throw RunStopped{128 + signal};
}

TerminalDisplay::TerminalDisplay(int inputFd, int outputFd, std::string termType) {
  terminal::CheckTerminal(inputFd, outputFd);
  session_ = std::make_unique<Session>(inputFd, outputFd, terminal::TermType(std::move(termType)));
}

TerminalDisplay::~TerminalDisplay() = default;

void TerminalDisplay::Present(const TextScreen& screen) {
  Session& s = *session_;
  const bool all = s.redrawAll || &screen != s.lastScreen || screen.Version() < s.lastVersion;
  if (!all && screen.Version() == s.lastVersion) return;
  bool drawn = false;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (!all && screen.CellVersion(row, col) <= s.lastVersion) continue;
      // Menus print their items again on every poll: the same cell again is no change.
      const ScreenCell& cell = screen.At(row, col);
      if (!all && cell == s.shown[terminal::CellIndex(row, col)]) continue;
      s.DrawCell(row, col, cell);
      drawn = true;
    }
  }
  if (drawn) s.Send();
  s.lastScreen = &screen;
  s.lastVersion = screen.Version();
  s.redrawAll = false;
}

void TerminalDisplay::Pump(KeyBuffer& keys) {
  Session& s = *session_;
  s.ThrowIfStopped();
  // Curses is asked when a byte is waiting (its own check costs several system calls), and
  // now and then for a resize.
  if (s.InputWaiting() || std::chrono::steady_clock::now() - s.lastCursesRead >= kResizeCheckPeriod) s.ReadTyped();
  for (const std::string& key : s.typed) keys.Push(key);
  s.typed.clear();
  s.ThrowIfStopped();
}

bool TerminalDisplay::WaitForInput(std::chrono::nanoseconds timeout) {
  Session& s = *session_;
  s.ThrowIfStopped();
  const long long nanoseconds = timeout.count() > 0 ? timeout.count() : 0;
  const timespec wait = {static_cast<time_t>(nanoseconds / 1'000'000'000), static_cast<long>(nanoseconds % 1'000'000'000)};
  pollfd watched[2] = {{s.inputFd, POLLIN, 0}, {s.signals.WakeFd(), POLLIN, 0}};
  const int ready = ppoll(watched, 2, &wait, nullptr);
  if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    s.signals.Note(SIGHUP);  // the terminal has gone: nobody is left to play
  }
  s.ThrowIfStopped();
  if (ready == 0) return false;  // a timeout read nothing; an interrupted wait is looked at anyway
  s.ReadTyped();
  s.ThrowIfStopped();
  if (s.redrawAll && s.lastScreen != nullptr) Present(*s.lastScreen);  // resized while waiting
  return true;
}

}  // namespace dos
