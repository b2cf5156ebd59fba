#include "platform/dos/shell.h"
#include "platform/machine.h"
#include "tools/remover/remover.h"

namespace zv {

void RemoveGame(dos::Machine& machine, dos::Shell& shell) {
  machine.screen.Color(dos::kWhite, dos::kBlue);
  machine.screen.Cls();
  // The folder for the batch file; one that exists already only gets a message.
  shell.Run("MD C:\\Windows");
  shell.Run("Md C:\\Windows\\Temp");
  shell.WriteFile(kRemoveBatchPath, RemoveBatchText());
  // The level files in the game folder are hidden, and DEL passes hidden files by: without
  // this the batch file's Del and RD would leave the folder and its levels behind.
  shell.Run(kUnhideGameFolder);
  shell.Run(kRemoveBatchCommand);
}

void RunRemover(dos::Machine& machine, dos::Shell& shell) {
  ShowRemoverTitle(machine);
  if (ConfirmRemoval(machine) && SayFarewell(machine)) {
    RemoveGame(machine, shell);  // the screen stays as the batch file left it
    return;
  }
  machine.screen.Color(dos::kLightGrey, dos::kBlack);
  machine.screen.Cls();
}

}  // namespace zv
