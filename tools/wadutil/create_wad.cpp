#include "platform/dos/shell.h"
#include "platform/machine.h"
#include "tools/wadutil/wadutil.h"

namespace zv {
namespace {

constexpr int kNamePromptRow = 20;
constexpr std::string_view kLevelFiles = "*lev.dat";

}  // namespace

void CreateWad(dos::Machine& machine, dos::Shell& shell) {
  machine.screen.Locate(kNamePromptRow, 1);
  machine.screen.Color(kWadForeground, kWadBackground);
  std::string name = ReadPackName(machine, "What do you wish to call the WAD");

  // The level files are hidden in the game folder: shown for the copy, hidden again after it.
  // Should the program be stopped in between, the note makes the next start hide them again.
  shell.Run("MD C:\\Backups\\" + name);
  shell.BeginShowing(kLevelFiles);
  shell.Run("Attrib -h " + std::string(kLevelFiles));
  shell.Run("Copy *lev.DAT C:\\Backups\\" + name);
  shell.Run("Attrib +h " + std::string(kLevelFiles));
  shell.EndShowing();

  machine.screen.Color(kWadForeground, kWadBackground);
  machine.screen.Cls();
  machine.screen.PrintLine(std::string(31, ' ') + "WAD Creation Complete...");
  machine.screen.PrintLine(std::string(6, ' ') + "Goto c:\\Backups\\[The WAD name] in My Computer to tamper with them");
  machine.screen.PrintLine();
  machine.screen.PrintLine();
  machine.screen.PrintLine("Press any key");
}

}  // namespace zv
