#include "platform/dos/shown_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_name.h"
#include "platform/dos/drive.h"
#include "platform/dos/private/own_file.h"
#include "platform/files/whole_file.h"

namespace dos {
namespace {

// "*lev.dat" and its like: a note holds nothing longer.
constexpr std::size_t kPatternLimitBytes = 64;
constexpr std::size_t kPidDigitsLimit = 9;

std::string NoteName(long pid) { return std::string(kShownFilesNotePrefix) + std::to_string(pid); }

struct Note {
  std::string name;
  long pid = 0;
};

std::vector<Note> NotesIn(int dirFd) {
  std::vector<Note> notes;
  const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return notes;
  DIR* dir = ::fdopendir(listFd);
  if (dir == nullptr) {
    ::close(listFd);
    return notes;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.substr(0, kShownFilesNotePrefix.size()) != kShownFilesNotePrefix) continue;
    const std::string_view digits = name.substr(kShownFilesNotePrefix.size());
    if (digits.empty() || digits.size() > kPidDigitsLimit || digits.find_first_not_of("0123456789") != std::string_view::npos) {
      continue;
    }
    notes.push_back({std::string(name), std::stol(std::string(digits))});
  }
  ::closedir(dir);
  return notes;
}

// A process of that number runs now, and it is not this one: this process runs one utility at a
// time (the page runs them all in one process), so a note of its own is an earlier run's.
bool AnotherProcessRuns(long pid) {
  if (pid <= 0 || pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// A pattern of files in the note's own folder: a name with wildcards, no path that leads out.
bool IsFolderPattern(std::string_view pattern) {
  if (pattern.empty()) return false;
  for (char c : pattern) {
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

}  // namespace

bool NoteShownFiles(int dir, std::string_view pattern) {
  try {
    WriteWholeFile(dir, NoteName(::getpid()), pattern);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

void ForgetShownFiles(int dir) { ::unlinkat(dir, NoteName(::getpid()).c_str(), 0); }

int HideFilesLeftShown(const Drive& drive, const std::vector<std::string>& folder) {
  UniqueFd dir;
  if (drive.Open(folder, dir) != PathFault::None) return 0;
  const std::vector<Note> notes = NotesIn(dir.get());
  for (const Note& note : notes) {
    if (AnotherProcessRuns(note.pid)) return 0;
  }
  int hidden = 0;
  for (const Note& note : notes) {
    std::string pattern;
    if (detail::ReadOwnFile(dir.get(), note.name, pattern, kPatternLimitBytes) && IsFolderPattern(pattern)) {
      // As "Attrib +h PATTERN" would have hidden them, without its messages.
      for (const DriveEntry& entry : drive.List(dir.get(), folder)) {
        if (entry.folder || entry.outside || entry.hidden || !MatchesPattern(entry.name, pattern)) continue;
        FileInFolder real;
        if (drive.Locate(dir.get(), folder, entry, real) && drive.hidden().Set(real.folder.get(), real.hostName, true)) {
          ++hidden;
        }
      }
    }
    ::unlinkat(dir.get(), note.name.c_str(), 0);
  }
  return hidden;
}

int HideFilesLeftShown(const std::filesystem::path& folder) {
  // A look for notes first: a drive made of the folder reads its names for their short forms.
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid() || NotesIn(dir.get()).empty()) return 0;
  try {
    const Drive drive(folder, folder);
    return HideFilesLeftShown(drive, {});
  } catch (const std::filesystem::filesystem_error&) {
    return 0;
  }
}

}  // namespace dos
