#pragma once
// What every command of the interpreter works with: the machine (its screen for messages, its
// keyboard for a confirmation), the drive with its current directory, and the ECHO state.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drive.h"

namespace dos {
class Machine;
}

namespace dos::detail {

struct Session {
  Machine& machine;
  Drive& drive;
  bool echo = true;

  void Say(std::string_view line);  // one message line at the cursor; the screen scrolls as DOS does
  std::string Ask(std::string_view prompt);  // a line typed after prompt and "? "
  std::string Prompt() const;  // "C:\KELVANE\ZORB>"
};

// The blank-separated words of a command's arguments.
std::vector<std::string> Words(std::string_view args);
bool IsSwitch(std::string_view word);  // "/Y"

// The message of a path that cannot be used by a command on files.
std::string_view FaultMessage(PathFault fault);

// The files a path with an optional wildcard stands for: "C:\Backups\*.*", "*lev.dat", or a
// folder's name meaning all its files.
struct FileSet {
  PathFault fault = PathFault::None;
  Drive::Folder folder;
  UniqueFd dir;  // the folder, held open: the files are acted on in it
  std::string pattern;
  std::string shownPrefix;  // the path as typed up to its last part, for listings
  bool everyFile = false;   // the pattern matches every name ("*.*", a folder's name)
  bool oneFile = false;     // the path named one file, without a wildcard
  std::vector<DriveEntry> files;  // plain files that match; links out of the drive never do
};
FileSet FindFiles(const Drive& drive, std::string_view path, bool withHidden);

// The commands; `args` is the text after the command word.
void Md(Session& session, std::string_view args);
void Cd(Session& session, std::string_view args);
void Copy(Session& session, std::string_view args);
void Attrib(Session& session, std::string_view args);
void Del(Session& session, std::string_view args);
void Rd(Session& session, std::string_view args);
void Echo(Session& session, std::string_view args);

}  // namespace dos::detail
