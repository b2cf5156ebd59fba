#include "platform/dos/shell.h"
#include "platform/machine.h"
#include "tools/wadutil/wadutil.h"

namespace zv {
namespace {

void WaitForAnyKey(dos::Machine& machine) {
  while (machine.PollKey().empty()) {
  }
}

}  // namespace

void RunWadutil(dos::Machine& machine, dos::Shell& shell) {
  // A wadutil stopped during a create may have left the level files shown: hidden again first.
  shell.HideWhatWasLeftShown();
  ShowWadutilTitle(machine);
  if (ChooseWadAction(machine) == kCreateItem) {
    CreateWad(machine, shell);
  } else {
    RestoreWad(machine, shell);
  }
  WaitForAnyKey(machine);
  machine.screen.Color(dos::kLightGrey, dos::kBlack);  // as DOS left it
  machine.screen.Cls();
}

}  // namespace zv
