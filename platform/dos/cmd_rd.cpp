// RD: removes an empty folder. A hidden file counts; the hidden-attribute record does not.
#include <fcntl.h>
#include <unistd.h>

#include "platform/dos/hidden_attribute.h"
#include "platform/dos/messages.h"
#include "platform/dos/private/session.h"

namespace dos::detail {

void Rd(Session& session, std::string_view args) {
  std::vector<std::string> words = Words(args);
  if (words.empty()) return session.Say(msg::kRequiredParameterMissing);
  if (words.size() > 1) return session.Say(std::string(msg::kTooManyParameters) + " - " + words[1]);
  const Drive& drive = session.drive;
  Drive::Folder parent;
  std::string name;
  std::optional<DriveEntry> entry;
  UniqueFd parentDir;
  if (drive.ResolveParent(words[0], parent, name) == PathFault::None && !name.empty() &&
      drive.Open(parent, parentDir) == PathFault::None) {
    entry = drive.Find(parentDir.get(), parent, name);
  }
  // A link is not the folder it leads to: removing it would not free that folder.
  bool removable = entry && entry->folder && !entry->outside && !entry->link;
  Drive::Folder target = parent;
  UniqueFd dir;
  if (removable) {
    target.push_back(entry->hostName);
    dir.Reset(::openat(parentDir.get(), entry->hostName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    removable = dir.valid() && drive.List(dir.get(), target).empty();
  }
  if (removable) {
    ::unlinkat(dir.get(), std::string(kHiddenRecordName).c_str(), 0);
    // Never more than the empty folder: a folder that is not empty stays.
    removable = ::unlinkat(parentDir.get(), entry->hostName.c_str(), AT_REMOVEDIR) == 0;
  }
  if (!removable) {
    session.Say(msg::kRdFailedLine1);
    session.Say(msg::kRdFailedLine2);
  }
}

}  // namespace dos::detail
