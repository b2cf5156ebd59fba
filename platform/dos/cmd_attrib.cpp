// ATTRIB: sets (+H) or clears (-H) the hidden attribute of the files a path matches, hidden
// ones included; without +H or -H it lists them. The drive keeps no other attribute.
#include "platform/dos/dos_name.h"
#include "platform/dos/messages.h"
#include "platform/dos/private/session.h"

namespace dos::detail {

void Attrib(Session& session, std::string_view args) {
  enum class Change { None, Hide, Show } change = Change::None;
  std::string path;
  for (const std::string& word : Words(args)) {
    if (SameName(word, "+H")) {
      change = Change::Hide;
    } else if (SameName(word, "-H")) {
      change = Change::Show;
    } else if (word[0] == '+' || word[0] == '-' || IsSwitch(word)) {
      return session.Say(std::string(msg::kInvalidParameter) + " - " + word);
    } else if (!path.empty()) {
      return session.Say(std::string(msg::kTooManyParameters) + " - " + word);
    } else {
      path = word;
    }
  }
  if (path.empty()) path = "*.*";
  const Drive& drive = session.drive;
  FileSet set = FindFiles(drive, path, true);
  if (set.fault != PathFault::None) return session.Say(std::string(FaultMessage(set.fault)) + " - " + path);
  if (set.files.empty()) return session.Say(std::string(msg::kFileNotFound) + " - " + path);
  for (const DriveEntry& file : set.files) {
    FileInFolder real;
    if (change == Change::None) {
      std::string folder = drive.DisplayPath(set.folder);
      if (folder.back() != '\\') folder += '\\';
      session.Say(std::string("    ") + (file.hidden ? "H" : " ") + "      " + folder + UpperName(file.name));
    } else if (!drive.Locate(set.dir.get(), set.folder, file, real) ||
               !drive.hidden().Set(real.folder.get(), real.hostName, change == Change::Hide)) {
      session.Say(std::string(msg::kAccessDenied) + " - " + file.name);
    }
  }
}

}  // namespace dos::detail
