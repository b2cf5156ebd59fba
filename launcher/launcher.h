#pragma once
// The launcher `zorb`: the title, the menu, a game played level by level through the
// runners, the saved games and the sound options.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/child_program.h"
#include "launcher/command_line.h"
#include "launcher/display_setting.h"

namespace zv::launcher {

// Who has the screen while another program of the game runs: the launcher's display is put
// away before it starts and taken up again when it has ended, or (a window) lent to it.
class ScreenHandover {
 public:
  virtual ~ScreenHandover() = default;
  virtual void PutAway() = 0;
  // Put away, before a program starts: a terminal made too small for it is waited for; false
  // when the player went back instead (the program is not started).
  virtual bool ReadyForProgram() { return true; }
  virtual void TakeUp() = 0;
  // The display lent to the program instead of being put away (ChildSetup::lendDisplay), or
  // nothing when it cannot be.
  virtual std::function<void(int channel)> Lend() { return {}; }
  // How the player has the launcher's window (ZORB_WINDOW's form), or "" without one.
  virtual std::string WindowState() const { return ""; }
  // Where the display could open instead (the Options offer only what can work).
  virtual DisplayPlaces Places() const { return FindDisplayPlaces(); }
  // Whether the display shows the player's palette: a terminal that takes no palette changes
  // keeps its own colours.
  virtual bool ShowsPalettes() const { return true; }
};

// Starts a program of the game with the screen handed over to it and takes the screen back
// when it has ended. Started by the launcher's ProgramRunner (a child process outside it).
ChildResult RunHandedOver(ScreenHandover& screen, const std::string& program, const std::vector<std::string>& args,
                          const ChildSetup& setup = {});

// The whole launcher in the game folder (dos::M().folder). Returns the exit status. The game's
// other programs are started by `programs`; without it, as child processes (child_program.h).
int RunLauncher(ScreenHandover& screen, const LaunchRequest& request = {});
int RunLauncher(ScreenHandover& screen, ProgramRunner& programs, const LaunchRequest& request = {});
// zorb --edit [FILE]: Make Levels alone, on one level file or on a pack chosen, and then the end.
int RunLevelEditorAlone(ScreenHandover& screen, const std::optional<std::filesystem::path>& file);

}  // namespace zv::launcher
