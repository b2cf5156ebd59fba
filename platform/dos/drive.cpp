/*
 * A DOS path is cut into parts, and the parts are looked up one after another in the folder opened
 * so far, which turns what was typed into the host's own names. A folder is kept as a list of such
 * names and opened afresh from rootFd_, so a stored list can fail later if the host folders
 * change. Links are resolved by their host path, checked against root_, and then walked again as
 * real folders. Lookups and listings share one sorted reading of the folder and add the hidden
 * attribute afterwards.
 */
#include "platform/dos/drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "platform/dos/dos_name.h"
#include "platform/dos/short_names.h"

namespace dos {
namespace {

// A DOS path taken apart: whether it starts at the root, and its parts between backslashes.
struct SplitPath {
  PathFault fault = PathFault::None;
  bool absolute = false;
  // An empty part stands for a doubled or a final backslash; the callers decide which of these is
  // allowed.
  std::vector<std::string> parts;
};

// C:\A\B gives an absolute path with the parts A and B, while C:A is relative to the current
// folder. A bare C: gives no parts and is not absolute, so it resolves to the current folder too.
SplitPath Split(std::string_view path) {
  SplitPath out;
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C' && path[0] != 'c') {
      out.fault = PathFault::BadDrive;
      return out;
    }
    path.remove_prefix(2);
  }
  if (!path.empty() && path[0] == '\\') {
    out.absolute = true;
    path.remove_prefix(1);
  }
  while (!path.empty()) {
    std::size_t slash = path.find('\\');
    out.parts.emplace_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) out.parts.emplace_back();  // a final backslash
  }
  return out;
}

bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
  // Whole path components are compared, so /srv/c2 does not count as inside /srv/c, as it would
  // with a text prefix. A path equal to the root counts as inside.
  auto [rootEnd, pathEnd] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

// One step down: a real folder of that name in `dir`, never a link.
int OpenSubfolder(int dir, const std::string& name) {
  return ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A name that cannot be examined counts as no link, which makes a missing folder come out as
// NotFound and not as Outside.
bool IsLink(int dir, const std::string& name) {
  struct stat info {};
  return ::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

Drive::Drive(const std::filesystem::path& root, const std::filesystem::path& hostCurrent, HiddenStore store)
    : root_(std::filesystem::canonical(root)), hidden_(store) {
  // The descriptor stays open for the life of the drive, and folder walks start from a duplicate
  // of it. canonical has already thrown if the root does not exist.
  rootFd_.Reset(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!rootFd_.valid()) {
    throw std::filesystem::filesystem_error("cannot open the drive folder", root_, std::error_code(errno, std::generic_category()));
  }
  std::error_code ec;
  std::filesystem::path here = std::filesystem::canonical(hostCurrent, ec);
  if (!ec && IsWithin(here, root_)) {
    for (const auto& part : here.lexically_relative(root_)) {
      // When the current directory is the root itself, the relative path is a single dot; skipping
      // it leaves current_ empty, which is how the root is written.
      if (part != ".") current_.push_back(part.string());
    }
  }
}

bool Drive::Inside(const std::filesystem::path& hostPath) const {
  std::error_code ec;
  std::filesystem::path real = std::filesystem::canonical(hostPath, ec);
  // canonical fails on a path that does not exist, so such a path is reported as not inside.
  return !ec && IsWithin(real, root_);
}

std::filesystem::path Drive::HostPath(const Folder& folder) const {
  std::filesystem::path path = root_;
  for (const std::string& part : folder) path /= part;
  return path;
}

std::filesystem::path Drive::HostPath(const Folder& folder, std::string_view hostName) const {
  return HostPath(folder) / std::string(hostName);
}

std::string Drive::DisplayPath(const Folder& folder) const {
  std::string text = "C:";
  Folder walked;
  for (const std::string& part : folder) {
    // DOS shows a long name by its 8.3 alias: "C:\\PROGRA~1\\KELVANE\\ZORB".
    std::string name = DosName(part);
    // Only a name that is not already short costs a reading of its parent folder, which is what
    // walked holds at this point. If the parent cannot be opened, there are no aliases and the
    // long name is shown.
    if (!IsShortName(name)) {
      std::vector<std::string> names;
      UniqueFd dir;
      if (Open(walked, dir) == PathFault::None) {
        for (const DriveEntry& entry : Entries(dir.get(), walked)) names.push_back(entry.name);
      }
      std::map<std::string, std::string> aliases = ShortNameAliases(names);
      if (auto alias = aliases.find(name); alias != aliases.end()) name = alias->second;
    }
    text += "\\" + UpperName(name);
    walked.push_back(part);
  }
  if (folder.empty()) text += "\\";
  return text;
}

// Expects a path from which canonical has already removed links and dots; a single dot means the
// root itself. out is set only on success.
PathFault Drive::OpenBelowRoot(const std::filesystem::path& relative, UniqueFd& out) const {
  UniqueFd dir(::dup(rootFd_.get()));
  for (const auto& part : relative) {
    std::string name = part.string();
    if (name.empty() || name == ".") continue;
    if (name == "..") return PathFault::Outside;
    UniqueFd next(OpenSubfolder(dir.get(), name));
    // The target was found free of links a moment ago: a link now is one swapped in.
    if (!next.valid()) return IsLink(dir.get(), name) ? PathFault::Outside : PathFault::NotFound;
    dir = std::move(next);
  }
  if (!dir.valid()) return PathFault::NotFound;
  out = std::move(dir);
  return PathFault::None;
}

PathFault Drive::Open(const Folder& folder, UniqueFd& out) const {
  UniqueFd dir(::dup(rootFd_.get()));
  if (!dir.valid()) return PathFault::NotFound;
  // With folder A, L, B, where L is a link to D\E inside the drive, A opens directly, L is
  // replaced by walking D and E from the root, and B is then opened inside E.
  for (std::size_t i = 0; i < folder.size(); ++i) {
    UniqueFd next(OpenSubfolder(dir.get(), folder[i]));
    if (!next.valid()) {
      if (!IsLink(dir.get(), folder[i])) return PathFault::NotFound;
      // A link inside the drive: its target, links followed, must lie inside, and is then
      // walked again from the drive folder one real folder at a time.
      Folder walked(folder.begin(), folder.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      std::error_code ec;
      std::filesystem::path target = std::filesystem::canonical(HostPath(walked), ec);
      if (ec || !IsWithin(target, root_)) return PathFault::Outside;
      PathFault fault = OpenBelowRoot(target.lexically_relative(root_), next);
      if (fault != PathFault::None) return fault;
    }
    dir = std::move(next);
  }
  out = std::move(dir);
  return PathFault::None;
}

bool Drive::Locate(int dir, const Folder& folder, const DriveEntry& entry, FileInFolder& out) const {
  if (entry.outside) return false;
  if (!IsLink(dir, entry.hostName)) {
    // A duplicate is handed out because out owns its descriptor and closes it, while dir still
    // belongs to the caller.
    out.folder.Reset(::dup(dir));
    out.hostName = entry.hostName;
    return out.folder.valid();
  }
  std::error_code ec;
  std::filesystem::path target = std::filesystem::canonical(HostPath(folder, entry.hostName), ec);
  // The root is refused as a target because the result is a parent folder plus a name, and the
  // root's parent lies outside the drive. Entries therefore marks a link to the root as outside.
  if (ec || !IsWithin(target, root_) || target == root_) return false;
  UniqueFd parent;
  if (OpenBelowRoot(target.parent_path().lexically_relative(root_), parent) != PathFault::None) return false;
  out.folder = std::move(parent);
  out.hostName = target.filename().string();
  return true;
}

std::vector<DriveEntry> Drive::List(const Folder& folder) const {
  UniqueFd dir;
  if (Open(folder, dir) != PathFault::None) return {};
  return List(dir.get(), folder);
}

std::vector<DriveEntry> Drive::List(int dir, const Folder& folder) const {
  std::vector<DriveEntry> entries = Entries(dir, folder);
  // The record is read once for the whole folder and shared by its entries; Find wants one entry
  // and passes none.
  const std::set<std::string> record = hidden_.ReadRecord(dir);
  for (DriveEntry& entry : entries) ReadHidden(dir, folder, entry, &record);
  return entries;
}

void Drive::ReadHidden(int dir, const Folder& folder, DriveEntry& entry, const std::set<std::string>* record) const {
  if (entry.folder || entry.outside) return;
  FileInFolder target;
  if (!entry.link) {
    entry.hidden = record ? hidden_.IsHidden(dir, entry.hostName, *record) : hidden_.IsHidden(dir, entry.hostName);
  } else if (Locate(dir, folder, entry, target)) {
    // The attribute belongs to the real file, so it is looked up in the target's folder; the
    // record read for dir does not cover it.
    entry.hidden = hidden_.IsHidden(target.folder.get(), target.hostName);
  }
}

std::vector<DriveEntry> Drive::Entries(int dir, const Folder& folder) const {
  std::vector<DriveEntry> entries;
  // Opening "." gives the listing its own read position. A duplicate of dir would share one, and a
  // second listing could start where the first ended. fdopendir takes over the descriptor, so it
  // is closed by hand only when that call fails.
  int listFd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* stream = listFd < 0 ? nullptr : ::fdopendir(listFd);
  if (!stream) {
    if (listFd >= 0) ::close(listFd);
    return entries;
  }
  while (const dirent* item = ::readdir(stream)) {
    DriveEntry entry;
    entry.hostName = item->d_name;
    if (entry.hostName == "." || entry.hostName == ".." || IsOwnFile(entry.hostName)) continue;
    entry.name = DosName(entry.hostName);
    unsigned char type = item->d_type;
    if (type == DT_UNKNOWN) {
      struct stat info {};
      if (::fstatat(dir, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
      // Only links and folders matter below, so other kinds are treated as plain files.
      type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : DT_REG;
    }
    if (type == DT_LNK) {
      // A link counts as what it leads to, when that lies inside the drive.
      FileInFolder target;
      struct stat info {};
      // Locate must run while entry.outside is still false, since it refuses entries marked
      // outside. A target that has vanished by the time of fstatat counts as outside as well.
      entry.link = Locate(dir, folder, entry, target) &&
                   ::fstatat(target.folder.get(), target.hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
      entry.outside = !entry.link;
      entry.folder = entry.link && S_ISDIR(info.st_mode);
    } else {
      entry.folder = type == DT_DIR;
    }
    entries.push_back(std::move(entry));
  }
  ::closedir(stream);
  // Sorted by the names in upper case, each made once.
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(entries.size());
  // The keys carry positions in entries, so the entries can be moved once, after the sort. The
  // comparison reads entries too, to order names that differ only in case.
  for (std::size_t i = 0; i < entries.size(); ++i) keys.emplace_back(UpperName(entries[i].name), i);
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : entries[a.second].name < entries[b.second].name;
  });
  std::vector<DriveEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
  return sorted;
}

std::optional<DriveEntry> Drive::Find(const Folder& folder, std::string_view name) const {
  UniqueFd dir;
  if (Open(folder, dir) != PathFault::None) return std::nullopt;
  return Find(dir.get(), folder, name);
}

std::optional<DriveEntry> Drive::Find(int dir, const Folder& folder, std::string_view name) const {
  std::vector<DriveEntry> entries = Entries(dir, folder);
  auto found = [&](const DriveEntry& entry) -> std::optional<DriveEntry> {
    DriveEntry out = entry;
    ReadHidden(dir, folder, out, nullptr);
    return out;
  };
  // The exact pass comes first because the host may hold both Readme and README; without it,
  // either spelling would find whichever sorts first.
  for (const DriveEntry& entry : entries) {
    if (entry.name == name) return found(entry);
  }
  for (const DriveEntry& entry : entries) {
    if (SameName(entry.name, name)) return found(entry);
  }
  // Aliases are worked out from the folder's full set of names, not from one name alone, and are
  // tried only after the real names have failed.
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const DriveEntry& entry : entries) names.push_back(entry.name);
  for (const auto& [longName, alias] : ShortNameAliases(names)) {
    if (!SameName(alias, name)) continue;
    for (const DriveEntry& entry : entries) {
      if (entry.name == longName) return found(entry);
    }
  }
  return std::nullopt;
}

// folder and dir move together: after a step, dir is the opened form of folder, and the next Find
// relies on that. out is written only when the whole path resolves.
PathFault Drive::Walk(Folder folder, const std::vector<std::string>& parts, Folder& out) const {
  UniqueFd dir;
  if (PathFault fault = Open(folder, dir); fault != PathFault::None) return fault;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (folder.empty()) return PathFault::Outside;
      // This drops the name that was walked, not a link's target: after entering a link, ".."
      // leads back to the folder that holds the link.
      folder.pop_back();
      if (PathFault fault = Open(folder, dir); fault != PathFault::None) return fault;
      continue;
    }
    if (!IsCreatableName(part)) return PathFault::BadName;
    std::optional<DriveEntry> entry = Find(dir.get(), folder, part);
    if (!entry) return PathFault::NotFound;
    if (entry->outside) return PathFault::Outside;
    if (!entry->folder) return PathFault::NotFound;
    // The host's spelling is stored, not the typed one, because Open passes these names straight
    // to the host.
    folder.push_back(entry->hostName);
    if (PathFault fault = Open(folder, dir); fault != PathFault::None) return fault;
  }
  out = std::move(folder);
  return PathFault::None;
}

PathFault Drive::ResolveFolder(std::string_view dosPath, Folder& folder) const {
  SplitPath split = Split(dosPath);
  if (split.fault != PathFault::None) return split.fault;
  if (!split.parts.empty() && split.parts.back().empty()) split.parts.pop_back();
  for (const std::string& part : split.parts) {
    if (part.empty()) return PathFault::BadName;
  }
  return Walk(split.absolute ? Folder{} : current_, split.parts, folder);
}

// The last part is not looked up or checked, so it may hold wildcards or a name yet to be created.
// A\B gives folder A and last part B.
PathFault Drive::ResolveParent(std::string_view dosPath, Folder& folder, std::string& last) const {
  SplitPath split = Split(dosPath);
  if (split.fault != PathFault::None) return split.fault;
  last.clear();
  if (!split.parts.empty()) {
    last = split.parts.back();
    split.parts.pop_back();
  }
  for (const std::string& part : split.parts) {
    if (part.empty()) return PathFault::BadName;
  }
  // "." and ".." name folders, not entries: they belong to the folder part.
  if (last == "." || last == "..") {
    split.parts.push_back(last);
    last.clear();
  }
  return Walk(split.absolute ? Folder{} : current_, split.parts, folder);
}

}  // namespace dos
