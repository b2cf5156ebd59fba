// COPY: copies one file, or the files a wildcard matches, into a folder (or one file to a new
// name). Hidden files are skipped as on DOS. A file of the same name in the destination, in
// any letter case, is replaced in place: it keeps its name and its hidden attribute, so the
// folder never holds two names that differ only in case. A destination folder that does not
// exist is an error, never a new file that each source would overwrite in turn. Only plain
// files are copied (a pipe or a device is named and skipped), a bounded piece at a time, and
// every file is read and written in the folders the command opened when it looked them up.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/dos/dos_name.h"
#include "platform/dos/messages.h"
#include "platform/dos/private/own_file.h"
#include "platform/dos/private/session.h"

namespace dos::detail {
namespace {

void SayCount(Session& session, int copied) {
  char line[40];
  std::snprintf(line, sizeof line, "%9d file(s) copied", copied);
  session.Say(line);
}

// Where the copies go: a folder, or (for a single source) a file name in a folder.
struct Target {
  PathFault fault = PathFault::None;
  bool folderMissing = false;
  Drive::Folder folder;
  UniqueFd dir;
  std::string fileName;  // empty: keep each source's name
};

Target FindTarget(const Drive& drive, std::string_view path, bool singleSource) {
  Target target;
  std::string last;
  target.fault = drive.ResolveParent(path, target.folder, last);
  if (target.fault == PathFault::None) target.fault = drive.Open(target.folder, target.dir);
  if (target.fault != PathFault::None || last.empty()) return target;
  if (HasWildcard(last) || !IsCreatableName(last)) {
    target.fault = PathFault::BadName;
    return target;
  }
  std::optional<DriveEntry> entry = drive.Find(target.dir.get(), target.folder, last);
  if (entry && entry->outside) {
    target.fault = PathFault::Outside;
  } else if (entry && entry->folder) {
    target.folder.push_back(entry->hostName);
    target.fault = drive.Open(target.folder, target.dir);
  } else if (singleSource) {
    target.fileName = last;
  } else {
    target.folderMissing = true;
  }
  return target;
}

}  // namespace

void Copy(Session& session, std::string_view args) {
  std::vector<std::string> words;
  for (const std::string& word : Words(args)) {
    if (IsSwitch(word)) return session.Say(std::string(msg::kInvalidSwitch) + " - " + word);
    words.push_back(word);
  }
  if (words.empty()) return session.Say(msg::kRequiredParameterMissing);
  if (words.size() > 2) return session.Say(std::string(msg::kTooManyParameters) + " - " + words[2]);
  const Drive& drive = session.drive;

  FileSet sources = FindFiles(drive, words[0], false);
  if (sources.fault != PathFault::None) {
    session.Say(FaultMessage(sources.fault));
    return SayCount(session, 0);
  }
  if (sources.files.empty()) {
    session.Say(std::string(msg::kFileNotFound) + " - " + words[0]);
    return SayCount(session, 0);
  }
  const bool listed = !sources.oneFile;  // DOS names each file it copies for a wildcard
  Target target = FindTarget(drive, words.size() > 1 ? words[1] : std::string("."), !listed);
  if (target.fault != PathFault::None || target.folderMissing) {
    session.Say(FaultMessage(target.fault));
    return SayCount(session, 0);
  }

  int copied = 0;
  for (const DriveEntry& source : sources.files) {
    if (listed) session.Say(sources.shownPrefix + source.name);
    std::string wanted = target.fileName.empty() ? source.name : target.fileName;
    std::optional<DriveEntry> existing = drive.Find(target.dir.get(), target.folder, wanted);
    if (existing && (existing->outside || existing->folder)) {
      session.Say(std::string(existing->outside ? msg::kAccessDenied : msg::kFileCreationError) + " - " + wanted);
      continue;
    }
    FileInFolder from;
    UniqueFd input;
    struct stat fromInfo {};
    if (drive.Locate(sources.dir.get(), sources.folder, source, from)) input = OpenPlainFile(from.folder.get(), from.hostName);
    if (!input.valid() || ::fstat(input.get(), &fromInfo) != 0) {
      // A pipe or a device is named as one that cannot be copied; a plain file that cannot be
      // read gets DOS's usual message.
      struct stat kind {};
      bool special = from.folder.valid() && ::fstatat(from.folder.get(), from.hostName.c_str(), &kind, AT_SYMLINK_NOFOLLOW) == 0 &&
                     !S_ISREG(kind.st_mode);
      session.Say(std::string(special ? msg::kCannotBeCopied : msg::kFileCreationError) + " - " + (special ? source.name : wanted));
      continue;
    }
    std::string hostName = existing ? existing->hostName : HostName(wanted);
    FileInFolder to;
    struct stat toInfo {};
    if (existing && drive.Locate(target.dir.get(), target.folder, *existing, to) &&
        ::fstatat(to.folder.get(), to.hostName.c_str(), &toInfo, AT_SYMLINK_NOFOLLOW) == 0 &&
        toInfo.st_dev == fromInfo.st_dev && toInfo.st_ino == fromInfo.st_ino) {
      session.Say(msg::kCopiedOntoItself);
      continue;
    }
    if (!ReplaceFileFrom(target.dir.get(), hostName, input.get())) {
      session.Say(std::string(msg::kFileCreationError) + " - " + wanted);
      continue;
    }
    drive.hidden().Set(target.dir.get(), hostName, existing && existing->hidden);
    ++copied;
  }
  SayCount(session, copied);
}

}  // namespace dos::detail
