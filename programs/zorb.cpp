// zorb: the game's launcher. Its display is its own, so that it can hand the terminal to each
// runner it starts and take it back afterwards; it plays no sound of its own.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "launcher/command_line.h"
#include "launcher/installed_game.h"
#include "launcher/launcher.h"
#include "launcher/switchable_display.h"
#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/silent_sound.h"
#include "platform/terminal/terminal_display.h"
#include "platform/window/window_channel.h"
#include "startup/fault_exit.h"
#include "startup/program_main.h"

int main(int argc, char** argv) {
  zv::launcher::LaunchRequest request;
  constexpr int kGoOn = -1;
  const int answered = zv::ExitOnFault("zorb", [&] { return zv::launcher::AnswerCommandLine(argc, argv, request).value_or(kGoOn); });
  if (answered != kGoOn) return answered;
  // Installed, the game plays in the player's own drive C:, staged now.
  if (const auto shipped = zv::launcher::InstalledDataFolder()) {
    try {
      zv::launcher::StartInstalledGame(*shipped);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "zorb: %s\n", dos::ShownName(error.what()).c_str());
      return 1;
    }
  }
  if (request.command) return zv::ExitOnFault("zorb", request.command);
  // The menus take keys as typed; the keys the player bound are handed to the runners from
  // Launcher.CFG (ZORB_KEYS is set again for them).
  ::unsetenv(dos::kKeysVariable);
  // Its window is its own, whatever window another program was lent.
  ::unsetenv(dos::kLentWindowVariable);
  // The shell's screen comes back as it was before the game: neither the launcher's display,
  // put away at each hand-over, nor a program it starts writes its last screen into it.
  ::setenv(dos::kLastScreenVariable, "none", 1);
  zv::launcher::SwitchableDisplay* display = nullptr;
  return zv::ProgramMain(
      "zorb", argc, argv,
      [&] {
        auto own = std::make_unique<zv::launcher::SwitchableDisplay>();
        display = own.get();
        return zv::ProgramParts{std::move(own), std::make_unique<dos::SilentSound>()};
      },
      [&](std::string_view) {
        if (request.edit) return zv::launcher::RunLevelEditorAlone(*display, request.editFile);
        return zv::launcher::RunLauncher(*display, request);
      });
}
