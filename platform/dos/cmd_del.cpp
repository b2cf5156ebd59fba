// DEL: deletes the plain files a path matches; hidden files stay, as on DOS. A path that
// matches every name ("*.*", a folder's name) asks first, and deletes only on "Y". The path is
// looked up again after the answer: the folder may have been swapped while the question
// waited, and what is deleted is what the path names then.
#include <fcntl.h>
#include <unistd.h>

#include "platform/dos/dos_name.h"
#include "platform/dos/messages.h"
#include "platform/dos/private/session.h"

namespace dos::detail {
namespace {

bool Confirmed(Session& session) {
  session.Say(msg::kAllFilesDeleted);
  std::string answer = session.Ask(msg::kAreYouSure);
  std::vector<std::string> words = Words(answer);
  return words.size() == 1 && SameName(words[0], "Y");
}

}  // namespace

void Del(Session& session, std::string_view args) {
  std::vector<std::string> words;
  for (const std::string& word : Words(args)) {
    if (IsSwitch(word)) return session.Say(std::string(msg::kInvalidSwitch) + " - " + word);
    words.push_back(word);
  }
  if (words.empty()) return session.Say(msg::kRequiredParameterMissing);
  if (words.size() > 1) return session.Say(std::string(msg::kTooManyParameters) + " - " + words[1]);
  const Drive& drive = session.drive;
  FileSet set = FindFiles(drive, words[0], false);
  if (set.fault != PathFault::None) return session.Say(FaultMessage(set.fault));
  if (set.everyFile) {
    if (!Confirmed(session)) return;
    set = FindFiles(drive, words[0], false);
    if (set.fault != PathFault::None) return session.Say(FaultMessage(set.fault));
  }
  if (set.files.empty()) return session.Say(msg::kFileNotFound);
  for (const DriveEntry& file : set.files) {
    // A link goes, never the file it leads to.
    if (::unlinkat(set.dir.get(), file.hostName.c_str(), 0) != 0) {
      session.Say(std::string(msg::kAccessDenied) + " - " + file.name);
      continue;
    }
    drive.hidden().Forget(set.dir.get(), file.hostName);
  }
}

}  // namespace dos::detail
