#include "launcher/command_line.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/dos/drive_staging.h"
#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"
#include "startup/version.h"

namespace zv::launcher {
namespace {

constexpr char kUsage[] = "usage: zorb [--window | --help | --version | --stage-drive SHIPPED DRIVE]\n";

constexpr char kHelp[] =
    "Zorbs Voyra's launcher: the title, the menus, and each world played by the game's runners.\n"
    "Run it in the game folder (make play stages one at build/drive-c/Kelvane/Zorb). Installed,\n"
    "it keeps each player's drive C: in $XDG_DATA_HOME/zorbs-voyra/drive-c (~/.local/share/...),\n"
    "staged from the installed game at every start, and its settings in\n"
    "$XDG_CONFIG_HOME/zorbs-voyra (~/.config/...).\n"
    "\n"
    "  --window                      play in the window, as ZORB_DISPLAY=window does (the\n"
    "                                desktop's menu starts the game so)\n"
    "  --stage-drive SHIPPED DRIVE   stage drive C: in DRIVE from the shipped files in SHIPPED, as\n"
    "                                the installed game does (the player's own files are kept)\n"
    "\n"
    "  ZORB_DISPLAY=terminal|window  where the game shows itself (the Options can choose it)\n"
    "  ZORB_DRIVE_C=DIR              the folder that stands for drive C:\n"
    "  ZORB_FONT=FILE                another 8x16 PSF console font for the window\n"
    "\n"
    "The terminal must be at least 80x25. Exit status: 0 quit from the menu; 2 no display\n"
    "could be opened (the reason is printed); 129, 130, 131 or 143 stopped by SIGHUP,\n"
    "Ctrl+C or a closed window, SIGQUIT or SIGTERM, in the launcher or in a level, with\n"
    "nothing more written.\n";

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  if (argc <= 1) return std::nullopt;
  const std::string option = argv[1];
  if (argc == 2 && option == "--help") {
    std::cout << kUsage << "\n" << kHelp;
    return 0;
  }
  if (argc == 2 && option == "--window") {
    ::setenv(dos::kDisplayVariable, "window", 1);
    return std::nullopt;
  }
  if (argc == 2 && option == "--version") {
    std::cout << "zorb (Zorbs Voyra) " << kGameVersion << "\n";
    return 0;
  }
  if (argc == 4 && option == "--stage-drive") {
    try {
      const dos::DriveStaging staged = dos::StageDrive(argv[2], argv[3]);
      if (!staged.kept.empty()) {
        std::cout << "Kept the player's own versions of:";
        for (const std::string& key : staged.kept) std::cout << " " << dos::ShownName(key);
        std::cout << "\n";
      }
      return 0;
    } catch (const dos::FileError& error) {
      std::cerr << "zorb: " << error.what() << "\n";
      return 1;
    }
  }
  std::cerr << "zorb: unknown option " << dos::ShownName(option) << "\n" << kUsage;
  return 2;
}

}  // namespace zv::launcher
