#include "platform/dos/shell.h"
#include "platform/machine.h"
#include "tools/wadutil/wadutil.h"

namespace zv {
namespace {

constexpr int kDefaultNoteRow = 20;

}  // namespace

void RestoreWad(dos::Machine& machine, dos::Shell& shell) {
  machine.screen.Locate(kDefaultNoteRow, 1);
  machine.screen.Color(kWadForeground, kWadBackground);
  machine.screen.PrintLine(std::string(16, ' ') + "[Default is ZVMain]");
  std::string name = ReadPackName(machine, "What is the name of the WAD you'd like to restore");
  if (name.empty()) name = kDefaultPackName;

  // The pack folder becomes the current directory for both copies; the game is installed in
  // one of the two places, and the copy to the other one fails.
  shell.Run("cd\\Backups");
  shell.Run("cd " + name);
  shell.Run("Copy *Lev.DAT C:\\Kelvane\\Zorb");
  shell.Run("Copy *Lev.DAT C:\\Progra~1\\Kelvane\\Zorb");

  machine.screen.PrintLine();
  machine.screen.PrintLine("Restoration Complete!");
  machine.screen.PrintLine();
  machine.screen.PrintLine(" Press Any Key");
}

}  // namespace zv
