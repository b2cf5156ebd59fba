// MD: makes one folder; its parent must exist and the name must be free in any letter case.
#include <sys/stat.h>

#include "platform/dos/dos_name.h"
#include "platform/dos/messages.h"
#include "platform/dos/private/session.h"

namespace dos::detail {

void Md(Session& session, std::string_view args) {
  std::vector<std::string> words = Words(args);
  if (words.empty()) return session.Say(msg::kRequiredParameterMissing);
  if (words.size() > 1) return session.Say(std::string(msg::kTooManyParameters) + " - " + words[1]);
  Drive::Folder parent;
  std::string name;
  const Drive& drive = session.drive;
  UniqueFd dir;
  if (drive.ResolveParent(words[0], parent, name) != PathFault::None || !IsCreatableName(name) ||
      HasWildcard(name) || drive.Open(parent, dir) != PathFault::None || drive.Find(dir.get(), parent, name) ||
      ::mkdirat(dir.get(), HostName(name).c_str(), 0777) != 0) {
    session.Say(msg::kUnableToCreateDirectory);
  }
}

}  // namespace dos::detail
