#pragma once
// What taking over a terminal needs before curses starts: the checks that refuse a terminal
// the game cannot use, a UTF-8 character type, and streams of the display's own.
#include <cstdio>
#include <memory>
#include <string>

namespace dos::terminal {

// Throws DisplayError (kCannotStartStatus) when `inputFd` and `outputFd` are not a terminal, or
// (unless `smallWillDo`) when it is smaller than the game's 80x25. Reads and writes nothing.
void CheckTerminal(int inputFd, int outputFd, bool smallWillDo = false);

// The terminfo name to use: `termType`, or $TERM when that is empty. Throws DisplayError.
std::string TermType(std::string termType);

// ncursesw writes characters in the encoding of LC_CTYPE, and the glyphs need UTF-8 whatever
// locale the program was started in; the previous one comes back at the end.
class Utf8Ctype {
 public:
  Utf8Ctype();  // throws DisplayError when the system has no UTF-8 locale
  ~Utf8Ctype();
  Utf8Ctype(const Utf8Ctype&) = delete;
  Utf8Ctype& operator=(const Utf8Ctype&) = delete;

 private:
  std::string saved_;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A stream of its own on a copy of `fd`: closing it leaves the caller's descriptor open.
File OpenStream(int fd, const char* mode);

}  // namespace dos::terminal
