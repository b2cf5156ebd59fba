// RD: removes an empty folder. A hidden file counts; the hidden-attribute record does not.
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
  if (drive.ResolveParent(words[0], parent, name) == PathFault::None && !name.empty()) entry = drive.Find(parent, name);
  // A link is not the folder it leads to: removing it would not free that folder.
  bool removable = entry && entry->folder && !entry->outside &&
                   !std::filesystem::is_symlink(drive.HostPath(parent, entry->hostName));
  Drive::Folder target = parent;
  if (removable) {
    target.push_back(entry->hostName);
    removable = drive.List(target).empty();
  }
  std::error_code ec;
  if (removable) {
    std::filesystem::path dir = drive.HostPath(target);
    std::filesystem::remove(dir / std::string(kHiddenRecordName), ec);
    removable = std::filesystem::remove(dir, ec) && !ec;  // never more than the empty folder
  }
  if (!removable) {
    session.Say(msg::kRdFailedLine1);
    session.Say(msg::kRdFailedLine2);
  }
}

}  // namespace dos::detail
