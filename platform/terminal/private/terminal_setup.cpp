#include "platform/terminal/private/terminal_setup.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

#include "platform/display.h"
#include "platform/terminal/terminal_size.h"

namespace dos::terminal {
namespace {

bool CtypeIsUtf8() {
  const std::string codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

}  // namespace

void CheckTerminal(int inputFd, int outputFd) {
  if (!isatty(inputFd) || !isatty(outputFd)) {
    throw DisplayError("the game needs a terminal: its input and output are not one", kRefusedStatus);
  }
  if (const std::string shortfall = TerminalTooSmall(outputFd); !shortfall.empty()) {
    throw DisplayError(shortfall, kRefusedStatus);
  }
}

std::string TermType(std::string termType) {
  if (!termType.empty()) return termType;
  const char* fromEnvironment = std::getenv("TERM");
  if (fromEnvironment == nullptr || *fromEnvironment == '\0') {
    throw DisplayError("TERM is not set, so the terminal's type is unknown", kRefusedStatus);
  }
  return fromEnvironment;
}

Utf8Ctype::Utf8Ctype() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  saved_ = current != nullptr ? current : "C";
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", ""}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && CtypeIsUtf8()) return;
  }
  std::setlocale(LC_CTYPE, saved_.c_str());
  throw DisplayError("no UTF-8 locale is available to show the game's characters (try C.UTF-8)", kRefusedStatus);
}

Utf8Ctype::~Utf8Ctype() { std::setlocale(LC_CTYPE, saved_.c_str()); }

File OpenStream(int fd, const char* mode) {
  const int copy = dup(fd);
  std::FILE* file = copy >= 0 ? fdopen(copy, mode) : nullptr;
  if (file == nullptr) {
    if (copy >= 0) close(copy);
    throw DisplayError("cannot open the terminal's streams", kRefusedStatus);
  }
  return File(file);
}

}  // namespace dos::terminal
