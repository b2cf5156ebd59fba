#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/game_folder.h"
#include "platform/files/unique_fd.h"
#include "platform/speech/voices.h"

namespace dos {
namespace {

class TextVoice : public Voice {
 public:
  explicit TextVoice(UniqueFd fd) : fd_(std::move(fd)) {}
  void Say(const std::string& text, std::function<void()> said) override {
    const std::string line = text + "\n";
    for (std::size_t at = 0; at < line.size();) {
      const ssize_t wrote = ::write(fd_.get(), line.data() + at, line.size() - at);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) break;  // a full pipe or terminal: the rest of the line is lost
      at += static_cast<std::size_t>(wrote);
    }
    said();
  }

 private:
  UniqueFd fd_;
};

// Whether `opened` is the terminal the game shows itself on (or /dev/tty, which is it too).
bool IsTheGamesTerminal(const struct stat& opened) {
  if (!S_ISCHR(opened.st_mode)) return false;
  if (major(opened.st_rdev) == 5 && minor(opened.st_rdev) == 0) return true;  // /dev/tty
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat own {};
    if (::isatty(fd) && ::fstat(fd, &own) == 0 && own.st_rdev == opened.st_rdev) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Voice> OpenTextVoice(const std::string& path, std::string& why) {
  // Never waits for a reader (a FIFO nobody reads is refused), and writes never block play.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600));
  if (!fd.valid()) {
    why = ShownName(path) + ": the spoken text cannot be written there: " +
          (errno == ENXIO ? std::string("nothing reads it") : std::strerror(errno));
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    why = ShownName(path) + ": not a file or a terminal";
    return nullptr;
  }
  if (IsTheGamesTerminal(info)) {
    why = ShownName(path) + ": the game's own terminal; name a second one for the spoken text";
    return nullptr;
  }
  return std::make_unique<TextVoice>(std::move(fd));
}

}  // namespace dos
