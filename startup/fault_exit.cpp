#include "startup/fault_exit.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "platform/files/game_folder.h"
#include "platform/terminal/terminal_mode.h"

namespace zv {

int ExitOnFault(const char* programName, const std::function<int()>& body) {
  // A file that would grow past the size limit (ulimit -f) fails its write with EFBIG, which
  // the writer reports by the file's name, instead of killing the program where it stands
  // with the terminal still raw.
  std::signal(SIGXFSZ, SIG_IGN);
  const dos::SavedTerminalMode startMode;
  std::string what;
  try {
    return body();
  } catch (const std::bad_alloc&) {
    what = "out of memory";
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
    what = "stopped by a fault of an unknown kind";
  }
  for (char& c : what) {
    if (c == '\n' || c == '\r') c = ' ';  // one line, whatever the message
  }
  startMode.Restore();
  std::fprintf(stderr, "%s: %s\n", programName, dos::ShownName(what).c_str());
  return kUnforeseenFaultStatus;
}

}  // namespace zv
