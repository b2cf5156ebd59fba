/*
 * Puts the process number into the names of temporary files and folders, and later reads it back
 * to find those whose maker has ended. Template and PidOf are two sides of one name shape and must
 * change together, or RemoveLeftBehind no longer recognises what the Make functions made.
 */
#include "platform/files/own_temporary.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/game_folder.h"

namespace dos {
namespace {

constexpr std::size_t kSuffixLength = 6;  // mkstemp's XXXXXX

std::string Template(const std::filesystem::path& in, std::string_view prefix) {
  return (in / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
}

// The process number of a name PREFIX-PID-XXXXXX, or 0 for a name of another shape.
long PidOf(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() + 1 || name.substr(0, prefix.size()) != prefix || name[prefix.size()] != '-') return 0;
  name.remove_prefix(prefix.size() + 1);
  const std::size_t dash = name.find('-');
  // For play-123-AbCdEf with the prefix play, 123-AbCdEf is left here: the dash is at 3 and the
  // length is 3 + 1 + 6 = 10. At most nine digits keeps std::stol in range even where long has 32
  // bits.
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || name.size() != dash + 1 + kSuffixLength) return 0;
  const std::string_view digits = name.substr(0, dash);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  return std::stol(std::string(digits));
}

}  // namespace

std::filesystem::path TemporaryFolder() {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) {
    const char* tmpdir = std::getenv("TMPDIR");
    throw FileError(tmpdir != nullptr ? tmpdir : "/tmp", "not a folder for temporary files: " + ec.message());
  }
  return folder;
}

// Signal 0 sends nothing and only asks whether the process exists. A refusal for lack of rights
// (EPERM) means it does, so ESRCH alone counts as gone. Zero and negative numbers would address
// process groups.
bool ProcessIsGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::filesystem::path MakeOwnFolder(const std::filesystem::path& in, std::string_view prefix) {
  std::string folder = Template(in, prefix);
  // mkdtemp writes the final letters over the X's in this same string, which is why it can be
  // returned as the path.
  if (::mkdtemp(folder.data()) == nullptr) {
    throw FileError(folder, std::string("a folder cannot be made there: ") + std::strerror(errno));
  }
  return folder;
}

int MakeOwnFile(const std::filesystem::path& in, std::string_view prefix, std::string& path) {
  path = Template(in, prefix);
  return ::mkostemp(path.data(), O_CLOEXEC);
}

void RemoveLeftBehind(const std::filesystem::path& in, std::string_view prefix) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(in, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const long pid = PidOf(name, prefix);
    if (pid <= 0 || pid == ::getpid() || !ProcessIsGone(pid)) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || info.st_uid != ::getuid() || S_ISLNK(info.st_mode)) continue;
    std::error_code removing;
    std::filesystem::remove_all(it->path(), removing);  // removes links inside, never follows them
  }
}

}  // namespace dos
