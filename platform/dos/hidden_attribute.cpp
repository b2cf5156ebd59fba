#include "platform/dos/hidden_attribute.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <sstream>

#include "platform/dos/private/own_file.h"

namespace dos {

bool IsOwnFile(std::string_view hostName) { return hostName.substr(0, kOwnFilePrefix.size()) == kOwnFilePrefix; }

namespace {

const std::string kAttributeName(kHiddenAttributeName);
const std::string kRecordName(kHiddenRecordName);
constexpr std::size_t kRecordLimitBytes = 16 * 1024 * 1024;  // far more names than a folder holds

// The entry `name` of the open folder `dir` as a path the l*xattr calls take: they never
// follow a link of that name, and the folder is the one held open, whatever its name now.
std::string EntryPath(int dir, const std::string& name) { return "/proc/self/fd/" + std::to_string(dir) + "/" + name; }

bool HasHiddenXattr(int dir, const std::string& name) {
  char value[4];
  ssize_t size = ::lgetxattr(EntryPath(dir, name).c_str(), kAttributeName.c_str(), value, sizeof value);
  return size == 1 && value[0] == '1';
}

// The folder of a host path and the file's name in it.
UniqueFd OpenParent(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  return UniqueFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace

std::set<std::string> HiddenAttributes::ReadRecord(int dir) const {
  std::set<std::string> names;
  std::string text;
  if (!detail::ReadOwnFile(dir, kRecordName, text, kRecordLimitBytes)) return names;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) names.insert(line);
  }
  return names;
}

bool HiddenAttributes::WriteRecord(int dir, const std::set<std::string>& names) const {
  if (names.empty()) return ::unlinkat(dir, kRecordName.c_str(), 0) == 0 || errno == ENOENT;
  std::string lines;
  for (const std::string& name : names) lines += name + '\n';
  return detail::ReplaceFile(dir, kRecordName, lines);
}

bool HiddenAttributes::Record(int dir, const std::string& name, bool hidden) const {
  std::set<std::string> names = ReadRecord(dir);
  if (hidden == (names.count(name) != 0)) return true;
  if (hidden) {
    names.insert(name);
  } else {
    names.erase(name);
  }
  return WriteRecord(dir, names);
}

bool HiddenAttributes::IsHidden(int dir, const std::string& name, const std::set<std::string>& record) const {
  return HasHiddenXattr(dir, name) || record.count(name) != 0;
}

bool HiddenAttributes::IsHidden(int dir, const std::string& name) const {
  return IsHidden(dir, name, ReadRecord(dir));
}

bool HiddenAttributes::Set(int dir, const std::string& name, bool hidden) const {
  // The file itself, held while its links are counted and its attribute is set, so the
  // attribute lands on the file that was counted even if the name is swapped meanwhile.
  UniqueFd file(::openat(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0) return false;
  // A file with a second name elsewhere shares its extended attributes with it: such a
  // file keeps the attribute in its folder's record, so nothing outside the folder changes.
  const bool shared = info.st_nlink > 1;
  const bool plain = S_ISREG(info.st_mode);  // a link, a pipe or a device takes no attribute of its own
  const std::string held = "/proc/self/fd/" + std::to_string(file.get());
  if (hidden) {
    if (preferred_ == HiddenStore::ExtendedAttribute && !shared && plain &&
        ::setxattr(held.c_str(), kAttributeName.c_str(), "1", 1, 0) == 0) {
      return Record(dir, name, false);  // one store per file, so clearing it later clears it
    }
    return Record(dir, name, true);
  }
  char value[4];
  const bool marked = plain && ::getxattr(held.c_str(), kAttributeName.c_str(), value, sizeof value) == 1 && value[0] == '1';
  if (shared && marked) {
    // The attribute is its other name's too, perhaps outside the drive: this name gets a file
    // of its own, which starts plain, and the other name keeps its attribute.
    UniqueFd source = detail::OpenPlainFile(dir, name);
    return source.valid() && detail::ReplaceFileFrom(dir, name, source.get()) && Record(dir, name, false);
  }
  if (marked && ::removexattr(held.c_str(), kAttributeName.c_str()) != 0 && errno != ENODATA && errno != ENOTSUP) return false;
  return Record(dir, name, false);
}

void HiddenAttributes::Forget(int dir, const std::string& name) const { Record(dir, name, false); }

bool HiddenAttributes::IsHidden(const std::filesystem::path& file) const {
  UniqueFd dir = OpenParent(file);
  return dir.valid() && IsHidden(dir.get(), file.filename().string());
}

bool HiddenAttributes::Set(const std::filesystem::path& file, bool hidden) const {
  UniqueFd dir = OpenParent(file);
  return dir.valid() && Set(dir.get(), file.filename().string(), hidden);
}

}  // namespace dos
