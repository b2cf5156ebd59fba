#include "platform/terminal/terminal_size.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/screen/text_screen.h"

namespace dos {
namespace {

// A resize is noticed this soon; the wait costs nothing meanwhile.
constexpr int kSizeCheckPeriodMs = 100;

}  // namespace

std::string TerminalTooSmall(int fd) {
  winsize size{};
  // A terminal that does not know its size (0x0) is taken at its terminfo word.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return "";
  if (size.ws_col >= kScreenCols && size.ws_row >= kScreenRows) return "";
  return "the terminal is " + std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row) +
         "; the game needs at least " + std::to_string(kScreenCols) + "x" + std::to_string(kScreenRows);
}

void WaitUntilTerminalFits(int fd) {
  std::string shown;
  for (std::string shortfall = TerminalTooSmall(fd); !shortfall.empty(); shortfall = TerminalTooSmall(fd)) {
    if (!isatty(fd)) return;
    if (shortfall != shown) {
      // One line, written again in place while the size changes but does not fit yet.
      std::string line = "\r" + shortfall + ": make it larger to go on\x1b[K";
      if (shown.empty()) line = "\r\n" + line.substr(1);
      if (write(fd, line.data(), line.size()) < 0) return;
      shown = shortfall;
    }
    poll(nullptr, 0, kSizeCheckPeriodMs);
  }
  if (!shown.empty()) {
    const ssize_t written = write(fd, "\r\n", 2);
    (void)written;
  }
}

}  // namespace dos
