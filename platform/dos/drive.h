#pragma once
// Drive C: a host folder seen as a DOS drive. Every DOS path is resolved here, one folder at a
// time: names without regard to case, then as 8.3 aliases; "." and ".." on the names walked
// so far; and each step checked to lie inside the drive folder once links are followed. A path
// that would leave the drive fails, so no command can reach a host file outside it.
//
// The folders are opened from the drive folder down, one real folder at a time and never
// through a link (a link inside the drive that leads inside it is followed by walking its
// target the same way), and a command does its work relative to the folder it opened: a
// folder swapped for a link after the check is not the folder the command works in.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/hidden_attribute.h"
#include "platform/files/unique_fd.h"

namespace dos {

// Why a DOS path could not be resolved.
enum class PathFault {
  None,
  NotFound,  // a folder on the way does not exist (or is a file)
  Outside,   // ".." above the root, or a link that leads out of the drive or nowhere
  BadDrive,  // a drive other than C:
  BadName,   // a wildcard or a character DOS does not allow in a folder name
};

// One entry of a folder, as DOS sees it.
struct DriveEntry {
  std::string hostName;  // the host's name (UTF-8)
  std::string name;      // the DOS name (CP437)
  bool folder = false;
  bool hidden = false;
  bool outside = false;  // a link out of the drive or to nothing: never read, written or listed
  bool link = false;     // a link that leads inside the drive
};

// A file as the commands touch it: its real folder, opened, and its name there.
struct FileInFolder {
  UniqueFd folder;
  std::string hostName;
};

class Drive {
 public:
  using Folder = std::vector<std::string>;  // host names from the root down

  // `root` is an existing folder. The current directory starts at `hostCurrent` when that lies
  // inside the drive, otherwise at the root.
  Drive(const std::filesystem::path& root, const std::filesystem::path& hostCurrent,
        HiddenStore store = HiddenStore::ExtendedAttribute);

  // The folder a whole DOS path names.
  PathFault ResolveFolder(std::string_view dosPath, Folder& folder) const;
  // The folder of a DOS path's last part, and that part as typed ("" after a final backslash
  // or for a bare drive).
  PathFault ResolveParent(std::string_view dosPath, Folder& folder, std::string& last) const;

  // Opens the folder, walking down from the drive folder; Outside or NotFound when a step is
  // a link out of the drive, or not a folder (any more).
  PathFault Open(const Folder& folder, UniqueFd& out) const;

  // The folder's entries, the interpreter's own files left out, in name order. `dir` is the
  // folder opened by Open.
  std::vector<DriveEntry> List(const Folder& folder) const;
  std::vector<DriveEntry> List(int dir, const Folder& folder) const;
  // The entry of that name: the exact name, then any letter case, then an 8.3 alias.
  std::optional<DriveEntry> Find(const Folder& folder, std::string_view name) const;
  std::optional<DriveEntry> Find(int dir, const Folder& folder, std::string_view name) const;
  // The real file an entry of the opened folder `dir` stands for: the entry itself, or the
  // file a link inside the drive leads to. False for a link that leads out (or nowhere).
  bool Locate(int dir, const Folder& folder, const DriveEntry& entry, FileInFolder& out) const;

  std::filesystem::path HostPath(const Folder& folder) const;
  std::filesystem::path HostPath(const Folder& folder, std::string_view hostName) const;
  std::string DisplayPath(const Folder& folder) const;  // "C:\BACKUPS\ZVMAIN"
  // True when the host path, links followed, is the drive folder or lies inside it.
  bool Inside(const std::filesystem::path& hostPath) const;

  const Folder& current() const { return current_; }
  void SetCurrent(Folder folder) { current_ = std::move(folder); }
  const HiddenAttributes& hidden() const { return hidden_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  PathFault Walk(Folder folder, const std::vector<std::string>& parts, Folder& out) const;

  PathFault OpenBelowRoot(const std::filesystem::path& relative, UniqueFd& out) const;
  // The entries in order without their hidden attribute, which costs a look at each file.
  std::vector<DriveEntry> Entries(int dir, const Folder& folder) const;
  void ReadHidden(int dir, const Folder& folder, DriveEntry& entry, const std::set<std::string>* record) const;

  std::filesystem::path root_;  // links followed
  UniqueFd rootFd_;
  Folder current_;
  HiddenAttributes hidden_;
};

}  // namespace dos
