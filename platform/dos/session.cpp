/*
 * Shared helpers for the commands: screen and keyboard text, splitting of arguments, fault
 * messages, and the search that turns a typed path into files. FindFiles resolves the parent
 * folder, opens it, then lists it against a pattern. Its result holds files only if its fault is
 * None, so callers look at that first.
 */
#include "platform/dos/private/session.h"

#include "platform/dos/dos_name.h"
#include "platform/dos/messages.h"
#include "platform/dos/private/own_file.h"
#include "platform/line_input.h"
#include "platform/machine.h"

namespace dos::detail {

void Session::Say(std::string_view line) { machine.screen.PrintLine(line); }

// Input that ends without a value comes back as an empty line; callers cannot tell the two apart.
std::string Session::Ask(std::string_view prompt) { return LineInput(machine, prompt).value_or(""); }

std::string Session::Prompt() const { return drive.DisplayPath(drive.current()) + ">"; }

std::vector<std::string> Words(std::string_view args) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < args.size()) {
    while (i < args.size() && (args[i] == ' ' || args[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < args.size() && args[i] != ' ' && args[i] != '\t') ++i;
    if (i > start) words.emplace_back(args.substr(start, i - start));
  }
  return words;
}

bool IsSwitch(std::string_view word) { return !word.empty() && word[0] == '/'; }

std::string_view FaultMessage(PathFault fault) {
  switch (fault) {
    case PathFault::Outside: return msg::kAccessDenied;
    case PathFault::BadDrive: return msg::kInvalidDrive;
    case PathFault::BadName: return msg::kInvalidPath;
    // None ends here too, so ask only about a real fault.
    case PathFault::NotFound:
    case PathFault::None: break;
  }
  return msg::kPathNotFound;
}

FileSet FindFiles(const Drive& drive, std::string_view path, bool withHidden) {
  FileSet set;
  std::string last;
  set.fault = drive.ResolveParent(path, set.folder, last);
  if (set.fault != PathFault::None) return set;
  // "C:\Backups\*.*" keeps "C:\Backups\", and "C:*.dat" keeps "C:".
  std::size_t cut = path.find_last_of("\\:");
  set.shownPrefix = cut == std::string_view::npos ? "" : std::string(path.substr(0, cut + 1));
  set.pattern = last.empty() ? "*.*" : last;
  set.fault = drive.Open(set.folder, set.dir);
  if (set.fault != PathFault::None) return set;
  if (!HasWildcard(set.pattern)) {
    std::optional<DriveEntry> entry = drive.Find(set.dir.get(), set.folder, set.pattern);
    if (entry && entry->folder && !entry->outside) {
      set.folder.push_back(entry->hostName);
      set.shownPrefix = std::string(path) + "\\";
      set.pattern = "*.*";
      // Reopened so that dir and folder name the same place when the files are listed.
      set.fault = drive.Open(set.folder, set.dir);
      if (set.fault != PathFault::None) return set;
    } else {
      // Also set when nothing has that name; files then stays empty.
      set.oneFile = true;
    }
  }
  set.everyFile = set.pattern == "*.*" || set.pattern == "*";
  for (const DriveEntry& entry : drive.List(set.dir.get(), set.folder)) {
    if (entry.folder || entry.outside || (entry.hidden && !withHidden)) continue;
    if (MatchesPattern(entry.name, set.pattern)) set.files.push_back(entry);
  }
  return set;
}

}  // namespace dos::detail
