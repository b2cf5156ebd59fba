#include "platform/dos/drive.h"

#include <algorithm>

#include "platform/dos/dos_name.h"
#include "platform/dos/short_names.h"

namespace dos {
namespace {

// A DOS path taken apart: whether it starts at the root, and its parts between backslashes.
struct SplitPath {
  PathFault fault = PathFault::None;
  bool absolute = false;
  std::vector<std::string> parts;
};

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
  auto [rootEnd, pathEnd] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

}  // namespace

Drive::Drive(const std::filesystem::path& root, const std::filesystem::path& hostCurrent, HiddenStore store)
    : root_(std::filesystem::canonical(root)), hidden_(store) {
  std::error_code ec;
  std::filesystem::path here = std::filesystem::canonical(hostCurrent, ec);
  if (!ec && IsWithin(here, root_)) {
    for (const auto& part : here.lexically_relative(root_)) {
      if (part != ".") current_.push_back(part.string());
    }
  }
}

bool Drive::Inside(const std::filesystem::path& hostPath) const {
  std::error_code ec;
  std::filesystem::path real = std::filesystem::canonical(hostPath, ec);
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
    if (!IsShortName(name)) {
      std::vector<std::string> names;
      for (const DriveEntry& entry : List(walked)) names.push_back(entry.name);
      std::map<std::string, std::string> aliases = ShortNameAliases(names);
      if (auto alias = aliases.find(name); alias != aliases.end()) name = alias->second;
    }
    text += "\\" + UpperName(name);
    walked.push_back(part);
  }
  if (folder.empty()) text += "\\";
  return text;
}

std::vector<DriveEntry> Drive::List(const Folder& folder) const {
  std::vector<DriveEntry> entries;
  std::filesystem::path dir = HostPath(folder);
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
    DriveEntry entry;
    entry.hostName = item.path().filename().string();
    if (IsOwnFile(entry.hostName)) continue;
    entry.name = DosName(entry.hostName);
    std::error_code linkEc;
    if (item.is_symlink(linkEc)) entry.outside = !Inside(item.path());
    if (!entry.outside) {
      std::error_code typeEc;
      entry.folder = item.is_directory(typeEc);
      if (!entry.folder) entry.hidden = hidden_.IsHidden(item.path());
    }
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const DriveEntry& a, const DriveEntry& b) {
    std::string ua = UpperName(a.name), ub = UpperName(b.name);
    return ua != ub ? ua < ub : a.name < b.name;
  });
  return entries;
}

std::optional<DriveEntry> Drive::Find(const Folder& folder, std::string_view name) const {
  std::vector<DriveEntry> entries = List(folder);
  for (const DriveEntry& entry : entries) {
    if (entry.name == name) return entry;
  }
  for (const DriveEntry& entry : entries) {
    if (SameName(entry.name, name)) return entry;
  }
  std::vector<std::string> names;
  for (const DriveEntry& entry : entries) names.push_back(entry.name);
  for (const auto& [longName, alias] : ShortNameAliases(names)) {
    if (!SameName(alias, name)) continue;
    for (const DriveEntry& entry : entries) {
      if (entry.name == longName) return entry;
    }
  }
  return std::nullopt;
}

PathFault Drive::Walk(Folder folder, const std::vector<std::string>& parts, Folder& out) const {
  std::error_code ec;
  if (!std::filesystem::is_directory(HostPath(folder), ec)) return PathFault::NotFound;
  if (!Inside(HostPath(folder))) return PathFault::Outside;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (folder.empty()) return PathFault::Outside;
      folder.pop_back();
      continue;
    }
    if (!IsCreatableName(part)) return PathFault::BadName;
    std::optional<DriveEntry> entry = Find(folder, part);
    if (!entry) return PathFault::NotFound;
    if (entry->outside) return PathFault::Outside;
    if (!entry->folder) return PathFault::NotFound;
    folder.push_back(entry->hostName);
    if (!Inside(HostPath(folder))) return PathFault::Outside;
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
