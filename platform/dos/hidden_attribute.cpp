#include "platform/dos/hidden_attribute.h"

#include <sys/xattr.h>

#include <cerrno>
#include <sstream>

#include "platform/dos/private/own_file.h"
#include "platform/dos/private/session.h"

namespace dos {

bool IsOwnFile(std::string_view hostName) { return hostName.substr(0, kOwnFilePrefix.size()) == kOwnFilePrefix; }

namespace {

const std::string kAttributeName(kHiddenAttributeName);

bool HasHiddenXattr(const std::filesystem::path& file) {
  char value[4];
  ssize_t size = ::getxattr(file.c_str(), kAttributeName.c_str(), value, sizeof value);
  return size == 1 && value[0] == '1';
}

}  // namespace

std::set<std::string> HiddenAttributes::ReadRecord(const std::filesystem::path& folder) const {
  std::set<std::string> names;
  std::string text;
  if (!detail::ReadOwnFile(folder / std::string(kHiddenRecordName), text)) return names;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) names.insert(line);
  }
  return names;
}

bool HiddenAttributes::WriteRecord(const std::filesystem::path& folder, const std::set<std::string>& names) const {
  std::filesystem::path record = folder / std::string(kHiddenRecordName);
  std::error_code ec;
  if (names.empty()) {
    std::filesystem::remove(record, ec);
    return !ec;
  }
  std::filesystem::path temp = record;
  temp += ".new";
  std::string lines;
  for (const std::string& name : names) lines += name + '\n';
  if (!detail::WriteOwnFile(temp, lines)) return false;
  std::filesystem::rename(temp, record, ec);
  return !ec;
}

bool HiddenAttributes::Record(const std::filesystem::path& file, bool hidden) const {
  std::filesystem::path folder = file.parent_path();
  std::set<std::string> names = ReadRecord(folder);
  std::string name = file.filename().string();
  if (hidden == (names.count(name) != 0)) return true;
  if (hidden) {
    names.insert(name);
  } else {
    names.erase(name);
  }
  return WriteRecord(folder, names);
}

bool HiddenAttributes::IsHidden(const std::filesystem::path& file) const {
  if (HasHiddenXattr(file)) return true;
  return ReadRecord(file.parent_path()).count(file.filename().string()) != 0;
}

bool HiddenAttributes::Set(const std::filesystem::path& file, bool hidden) const {
  // A file with a second name elsewhere shares its extended attributes with it: such a
  // file keeps the attribute in its folder's record, so nothing outside the folder changes.
  std::error_code ec;
  bool shared = std::filesystem::hard_link_count(file, ec) > 1;
  if (hidden) {
    if (preferred_ == HiddenStore::ExtendedAttribute && !shared && ::setxattr(file.c_str(), kAttributeName.c_str(), "1", 1, 0) == 0) {
      return Record(file, false);  // one store per file, so clearing it later clears it
    }
    return Record(file, true);
  }
  if (shared && HasHiddenXattr(file)) {
    // The attribute is its other name's too, perhaps outside the drive: this name gets a file
    // of its own, which starts plain, and the other name keeps its attribute.
    std::string bytes;
    return detail::ReadWholeFile(file, bytes) && detail::ReplaceFile(file.parent_path(), file.filename().string(), bytes) &&
           Record(file, false);
  }
  if (::removexattr(file.c_str(), kAttributeName.c_str()) != 0 && errno != ENODATA && errno != ENOTSUP &&
      HasHiddenXattr(file)) {
    return false;
  }
  return Record(file, false);
}

void HiddenAttributes::Forget(const std::filesystem::path& file) const { Record(file, false); }

}  // namespace dos
