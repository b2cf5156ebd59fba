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
#include <utility>
#include <vector>

#include <curses.h>

#include "platform/environment/variables.h"
#include "platform/host.h"
#include "platform/keyboard/drawing_keys.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/screen/cp437.h"
#include "platform/terminal/private/cell_stream.h"
#include "platform/terminal/private/crash_restore.h"
#include "platform/terminal/private/final_screen.h"
#include "platform/terminal/private/key_decoding.h"
#include "platform/terminal/private/terminal_palette.h"
#include "platform/terminal/private/terminal_pointer.h"
#include "platform/terminal/private/terminal_setup.h"
#include "platform/terminal/private/terminal_signals.h"
#include "platform/terminal/private/terminfo_strings.h"
#include "platform/terminal/private/vga_colors.h"
#include "platform/terminal/terminal_size.h"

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
  Session(int inputFd, int outputFd, const std::string& termType, std::string tooSmallAdvice);
  ~Session();
  void DrawCell(int row, int col, const ScreenCell& cell);
  void Send();
  void SendBytes(const std::string& bytes);
  void ThrowIfStopped() const;
  bool InputWaiting() const;
  void ReadTyped();
  void Layout();
  void Resized();
  void ShowTooSmall();
  void Pause();
  void TakeJobSignals();
  void Suspend();
  void TakeTerminalBack();
  void FollowPointer();
  void ShowPalette();
  // The row and column (from 0) of the terminal where the aside line goes, if there is one.
  std::optional<std::pair<int, int>> AsidePlace() const;
  void DrawAside();
  void ArmCrashReset();

  int inputFd;
  int outputFd;
  std::string tooSmallAdvice;
  terminal::Utf8Ctype ctype;
  terminal::TerminalSignals signals;  // before curses starts: it then leaves SIGINT, SIGTERM and SIGTSTP to us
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
  // Smaller than the game's screen: two lines ask for more room instead, and play is paused.
  bool tooSmall = false;
  bool tooSmallShown = false;
  KeyUse keyUse = KeyUse::Menus;
  std::chrono::steady_clock::time_point lastCursesRead{};
  // Keys read while a wait went on: the host takes them in at the wait's end, and the
  // terminal is not left with unread bytes that would wake every wait at once.
  std::vector<std::string> typed;
  terminal::TerminalPointer pointer;                 // the mouse, while a program draws
  std::optional<terminal::TerminalPalette> palette;  // the player's colours, where the terminal takes them
  std::string crashReset;  // what a crash writes first, but for the colours and the mouse given back
  std::string aside;         // the line beside the game's screen
  std::size_t asideShown = 0;  // how many columns of it the terminal shows
  std::optional<terminal::CrashRestore> crashRestore;  // last: the first to go at the end
};

TerminalDisplay::Session::Session(int readFd, int writeFd, const std::string& termType, std::string advice)
    : inputFd(readFd),
      outputFd(writeFd),
      tooSmallAdvice(std::move(advice)),
      input(terminal::OpenStream(readFd, "r")),
      output(terminal::OpenStream(writeFd, "w")) {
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
  // Raw: Ctrl+C arrives as a byte (and stops the program), Ctrl+Z as a byte (and suspends it
  // once the terminal is given back), Ctrl+S does not freeze it.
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
  Layout();
  // Curses clears the screen now, once; after that it never paints (stdscr stays untouched,
  // so reading keys refreshes nothing) until a resize, when the cells are all sent again.
  refresh();
  tooSmall = !TerminalTooSmall(writeFd).empty();
  // The game's screen goes where the terminal keeps full-screen programs (the alternate
  // screen, when it has one), and on the way out its last lines are written again into the
  // terminal's own screen. Suppressing the switch instead would mean editing the terminal's
  // description, which lives in files of many layouts; writing the lines again works on any
  // terminal, keeps the shell's scrollback intact, and puts the last words right below the
  // command that started the program, as DOS does.
  alternateScreen = HasString("smcup");
  const char* lastScreen = std::getenv(kLastScreenVariable);
  leavesLastScreen = lastScreen == nullptr || std::string_view(lastScreen) != "none";
  if (depth != ColorDepth::None) palette.emplace();
  if (modeKnown) {
    using terminal::Capability;
    crashReset = Capability("sgr0") + Capability("cnorm") + Capability("rmkx") +
                 (alternateScreen ? Capability("rmcup") : std::string{});
    crashRestore.emplace(writeFd, startMode, crashReset);
  }
}

// The player's palette (ZORB_PALETTE) as it stands now: the launcher changes it in its Options.
void TerminalDisplay::Session::ShowPalette() {
  if (!palette) return;
  const std::string bytes = palette->Show(ShownPalette());
  if (bytes.empty()) return;
  SendBytes(bytes);
  ArmCrashReset();
}

// A crash gives the terminal its own colours back too, and turns the mouse's reports off.
void TerminalDisplay::Session::ArmCrashReset() {
  if (!crashRestore) return;
  crashRestore->UseReset(crashReset + pointer.CrashOff() + (palette ? palette->GiveBackBytes() : std::string{}));
}

TerminalDisplay::Session::~Session() {
  if (screen == nullptr) return;
  cells->Plain();  // curses believes the attributes are off: make it so before it writes again
  Send();
  SendBytes(pointer.Forget());
  if (palette) SendBytes(palette->GiveBack());  // the last screen's lines come in the terminal's own colours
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

void TerminalDisplay::Session::Send() { SendBytes(cells->Take()); }

void TerminalDisplay::Session::SendBytes(const std::string& bytes) {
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

void TerminalDisplay::Session::FollowPointer() {
  const std::string crashOff = pointer.CrashOff();
  const std::string send = pointer.Follow();
  if (!send.empty()) SendBytes(send);
  if (pointer.CrashOff() != crashOff) ArmCrashReset();
}

void TerminalDisplay::Session::ReadTyped() {
  lastCursesRead = std::chrono::steady_clock::now();
  FollowPointer();
  wint_t code = 0;
  for (int kind = wget_wch(stdscr, &code); kind != ERR; kind = wget_wch(stdscr, &code)) {
    if (kind == KEY_CODE_YES) {
      if (code == KEY_RESIZE) {
        Resized();
        continue;
      }
      if (code == KEY_MOUSE) {
        pointer.Take(cells->sequences().top, cells->sequences().left, typed);
        continue;
      }
      typed.push_back(terminal::InkeyOfKeyCode(static_cast<int>(code)));
    } else if (code == terminal::kCtrlC) {
      signals.Note(SIGINT);
      break;
    } else if (code == terminal::kCtrlZ && DrawingKeysOn()) {
      typed.push_back(kKeyCtrlZ);  // undo, while a program draws
    } else if (code == terminal::kCtrlZ) {
      Suspend();
    } else {
      typed.push_back(terminal::InkeyOfCharacter(static_cast<char32_t>(code)));
    }
  }
}

// The cells' places for the terminal's size now, which curses does not always follow (it may
// keep the size it started with).
void TerminalDisplay::Session::Layout() {
  const TerminalSize size = TerminalSizeOf(outputFd);
  const int lines = size.rows > 0 ? size.rows : LINES;
  const int cols = size.cols > 0 ? size.cols : COLS;
  cells.emplace(terminal::SequencesFromTerminfo(depth, lines, cols), depth);
}

void TerminalDisplay::Session::Resized() {
  // The terminal may have lost or moved what it showed: paint it all again, in its new middle.
  redrawAll = true;
  cells->Plain();  // a clear fills with the attributes set
  Send();
  SendBytes(terminal::Capability("clear"));  // curses may not see the new size, nor clear it
  Layout();
  clearok(curscr, TRUE);
  const bool wasTooSmall = tooSmall;
  tooSmall = !TerminalTooSmall(outputFd).empty();
  tooSmallShown = false;
  if (tooSmall && !wasTooSmall) Pause();
}

void TerminalDisplay::Session::ShowTooSmall() {
  // Whatever the width, the first line says what is wrong and the second what to do.
  const std::string shortfall = TerminalTooSmall(outputFd);
  if (shortfall.empty()) return;
  cells->Plain();
  Send();
  SendBytes(terminal::Capability("clear") + shortfall + ":\r\n" + tooSmallAdvice);
  cells->Forget();
  tooSmallShown = true;
}

// Play stops in the pause dialog, as when a window loses the keyboard; a dialog goes on as it is.
void TerminalDisplay::Session::Pause() {
  if (keyUse == KeyUse::Play) typed.push_back(kKeyEsc);
}

void TerminalDisplay::Session::TakeJobSignals() {
  if (signals.TakeSuspendAsked()) Suspend();
  if (signals.TakeContinued()) {
    // Continued after a stop this program could not see coming (SIGSTOP): the shell may have
    // set its own mode, written on the screen, or run another program there meanwhile.
    TakeTerminalBack();
  }
}

// Ctrl+Z or SIGTSTP: the terminal goes back to the shell as it was, the job stops, and when
// it is continued the game takes the terminal up again, paused.
void TerminalDisplay::Session::Suspend() {
  cells->Plain();
  Send();
  SendBytes(pointer.Forget());
  if (palette) SendBytes(palette->GiveBack());
  endwin();
  std::fflush(output.get());
  signals.StopJob();
  TakeTerminalBack();
  Pause();
}

void TerminalDisplay::Session::TakeTerminalBack() {
  SendBytes(pointer.Forget());  // asked for again by the next key read, if still wanted
  endwin();                     // whatever was left of the shell's mode and screen
  refresh();                    // curses sets its own up again (mode, screen, cursor, keypad) and clears it
  cells->Forget();
  if (palette) palette->Forget();  // set again with the next screen
  redrawAll = true;
  tooSmall = !TerminalTooSmall(outputFd).empty();
  tooSmallShown = false;
}

std::optional<std::pair<int, int>> TerminalDisplay::Session::AsidePlace() const {
  const TerminalSize size = TerminalSizeOf(outputFd);
  const int lines = size.rows > 0 ? size.rows : LINES;
  const int cols = size.cols > 0 ? size.cols : COLS;
  if (lines <= kScreenRows || cols < kScreenCols) return std::nullopt;
  // The game's screen stands in the middle (cell_stream.h): the line goes right below it, or
  // above it where it fills the bottom.
  const int top = (lines - kScreenRows) / 2;
  const int left = (cols - kScreenCols) / 2;
  return std::pair{top + kScreenRows < lines ? top + kScreenRows : top - 1, left};
}

void TerminalDisplay::Session::DrawAside() {
  const auto place = AsidePlace();
  if (!place || tooSmall) return;
  std::string text = aside.substr(0, kScreenCols);
  const std::size_t shownBefore = asideShown;
  asideShown = text.size();
  if (text.size() < shownBefore) text.resize(shownBefore, ' ');  // what was there before is blanked
  cells->Plain();
  Send();
  std::string bytes = terminal::WithParameters(terminal::Capability("cup"), place->first, place->second);
  bytes += Cp437ToUtf8(text);
  SendBytes(bytes);
  cells->Forget();
}

void TerminalDisplay::Session::ThrowIfStopped() const {
  if (const int signal = signals.Pending(); signal != 0) throw RunStopped{128 + signal};
}

TerminalDisplay::TerminalDisplay(int inputFd, int outputFd, std::string termType, WhileTooSmall tooSmall) {
  terminal::CheckTerminal(inputFd, outputFd, tooSmall.opens);
  session_ =
      std::make_unique<Session>(inputFd, outputFd, terminal::TermType(std::move(termType)), std::move(tooSmall.advice));
}

TerminalDisplay::~TerminalDisplay() = default;

void TerminalDisplay::Present(const TextScreen& screen) {
  Session& s = *session_;
  s.ShowPalette();
  if (s.tooSmall) {
    if (!s.tooSmallShown) s.ShowTooSmall();
    s.lastScreen = &screen;  // drawn whole once there is room again
    s.redrawAll = true;
    return;
  }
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
  if (all && !s.aside.empty()) {
    s.asideShown = 0;
    s.DrawAside();  // the terminal was cleared under it
  }
  s.lastScreen = &screen;
  s.lastVersion = screen.Version();
  s.redrawAll = false;
}

bool TerminalDisplay::ShowAside(std::string_view cp437) {
  Session& s = *session_;
  if (!s.AsidePlace()) {
    s.aside.clear();
    s.asideShown = 0;
    return false;
  }
  if (s.aside == cp437) return true;
  s.aside = std::string(cp437);
  s.DrawAside();
  return true;
}

void TerminalDisplay::Pump(KeyBuffer& keys) {
  Session& s = *session_;
  s.ThrowIfStopped();
  s.TakeJobSignals();
  s.FollowPointer();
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
  const timespec wait = {static_cast<time_t>(nanoseconds / 1'000'000'000),
                         static_cast<long>(nanoseconds % 1'000'000'000)};
  pollfd watched[2] = {{s.inputFd, POLLIN, 0}, {s.signals.WakeFd(), POLLIN, 0}};
  const int ready = ppoll(watched, 2, &wait, nullptr);
  if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    s.signals.Note(SIGHUP);  // the terminal has gone: nobody is left to play
  }
  if (ready > 0 && (watched[1].revents & POLLIN) != 0) s.signals.ClearWake();
  s.ThrowIfStopped();
  if (ready == 0) return false;  // a timeout read nothing; an interrupted wait is looked at anyway
  s.TakeJobSignals();
  s.ReadTyped();
  s.ThrowIfStopped();
  if (s.redrawAll && s.lastScreen != nullptr) Present(*s.lastScreen);  // resized or continued while waiting
  return true;
}

void TerminalDisplay::KeysFor(KeyUse use) {
  Session& s = *session_;
  s.keyUse = use;
  if (s.tooSmall) s.Pause();  // no play until there is room to see it
}

bool TerminalDisplay::Fits() const { return !session_->tooSmall; }

bool TerminalDisplay::TakesPalettes() const { return session_->palette && session_->palette->Takes(); }

}  // namespace dos
