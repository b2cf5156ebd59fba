/*
 * Checks and prepares what is needed before the game can use a terminal: a real terminal at both
 * ends, enough room, a known type, a UTF-8 character locale and streams of its own. A step that
 * fails throws DisplayError with kCannotStartStatus. The locale change affects the whole process
 * and lasts as long as its Utf8Ctype object.
 */
#include "platform/terminal/private/terminal_setup.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

#include "platform/display.h"
#include "platform/terminal/terminal_size.h"
#include "platform/host.h"

namespace dos::terminal {
namespace {

bool CtypeIsUtf8() {
  const std::string codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

std::string Count(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// Most terminals open at 80x24, one row short of the game's screen: say what would do.
std::string WhatToDo(int cols, int rows) {
  // A 78x24 terminal gives "2 columns and 1 row"; a side that is large enough is left out.
  std::string grow;
  if (cols < kScreenCols) grow = Count(kScreenCols - cols, "column");
  if (rows < kScreenRows) grow += (grow.empty() ? "" : " and ") + Count(kScreenRows - rows, "row");
  return "enlarge it by " + grow + ", or start the game with ZORB_DISPLAY=window";
}

}  // namespace

void CheckTerminal(int inputFd, int outputFd, bool smallWillDo) {
  if (!isatty(inputFd) || !isatty(outputFd)) {
    throw DisplayError("the game needs a terminal: its input and output are not one", kCannotStartStatus);
  }
  if (smallWillDo) return;
  if (const std::string shortfall = TerminalTooSmall(outputFd); !shortfall.empty()) {
    winsize size{};
    ioctl(outputFd, TIOCGWINSZ, &size);  // it answered a moment ago
    throw DisplayError(shortfall + ": " + WhatToDo(size.ws_col, size.ws_row), kCannotStartStatus);
  }
}

std::string TermType(std::string termType) {
  if (!termType.empty()) return termType;
  const char* fromEnvironment = std::getenv("TERM");
  if (fromEnvironment == nullptr || *fromEnvironment == '\0') {
    throw DisplayError("TERM is not set, so the terminal's type is unknown", kCannotStartStatus);
  }
  return fromEnvironment;
}

Utf8Ctype::Utf8Ctype() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because a later setlocale call may overwrite the string returned here.
  saved_ = current != nullptr ? current : "C";
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", ""}) {
    // The last name, "", takes the locale from the environment, which may exist without being
    // UTF-8; hence the second test.
    if (std::setlocale(LC_CTYPE, name) != nullptr && CtypeIsUtf8()) return;
  }
  // A constructor that throws gets no destructor call, so the old locale is put back here.
  std::setlocale(LC_CTYPE, saved_.c_str());
  throw DisplayError("no UTF-8 locale is available to show the game's characters (try C.UTF-8)", kCannotStartStatus);
}

Utf8Ctype::~Utf8Ctype() { std::setlocale(LC_CTYPE, saved_.c_str()); }

File OpenStream(int fd, const char* mode) {
  // The stream gets a duplicate, so closing it leaves the caller's fd open.
  const int copy = dup(fd);
  std::FILE* file = copy >= 0 ? fdopen(copy, mode) : nullptr;
  if (file == nullptr) {
    // fdopen takes over the descriptor only when it succeeds.
    if (copy >= 0) close(copy);
    throw DisplayError("cannot open the terminal's streams", kCannotStartStatus);
  }
  return File(file);
}

}  // namespace dos::terminal
