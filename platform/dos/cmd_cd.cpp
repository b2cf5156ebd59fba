// CD: shows or changes the current directory, which stays for every command that follows.
#include "platform/dos/messages.h"
#include "platform/dos/private/session.h"

namespace dos::detail {

void Cd(Session& session, std::string_view args) {
  std::vector<std::string> words = Words(args);
  if (words.size() > 1) return session.Say(std::string(msg::kTooManyParameters) + " - " + words[1]);
  // "CD" and "CD C:" show where drive C: stands.
  if (words.empty() || words[0] == "C:" || words[0] == "c:") {
    return session.Say(session.drive.DisplayPath(session.drive.current()));
  }
  Drive::Folder folder;
  PathFault fault = session.drive.ResolveFolder(words[0], folder);
  if (fault == PathFault::BadDrive) return session.Say(msg::kInvalidDrive);
  if (fault != PathFault::None) return session.Say(msg::kInvalidDirectory);
  session.drive.SetCurrent(std::move(folder));
}

}  // namespace dos::detail
