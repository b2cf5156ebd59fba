#include "launcher/command_line.h"

#include <iostream>
#include <string>

#include "platform/files/game_folder.h"
#include "startup/version.h"

namespace zv::launcher {
namespace {

constexpr char kUsage[] = "usage: zorb [--watch DEMO | --world N | --help | --version]\n";

constexpr char kHelp[] =
    "Zorbs Voyra's launcher: the title, the menus, and each world played by the game's runners.\n"
    "Run it in the game folder (make play stages one at build/drive-c/Kelvane/Zorb).\n"
    "\n"
    "  --watch DEMO  straight into the demo viewer with DEMO, then the menu\n"
    "  --world N     a new game that starts at world N (1 to 10)\n"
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

std::optional<int> AnswerCommandLine(int argc, char** argv, LaunchRequest& request) {
  if (argc <= 1) return std::nullopt;
  const std::string option = argv[1];
  if (argc == 3 && option == "--watch") {
    request.watch = std::filesystem::absolute(argv[2]);
    return std::nullopt;
  }
  if (argc == 3 && option == "--world") {
    const std::string number = argv[2];
    const bool digits = !number.empty() && number.size() <= 2 && number.find_first_not_of("0123456789") == std::string::npos;
    const int world = digits ? std::stoi(number) : 0;
    if (world >= 1 && world <= 10) {
      request.world = world;
      return std::nullopt;
    }
    std::cerr << "zorb: --world needs a world from 1 to 10, not " << dos::ShownName(number) << "\n" << kUsage;
    return 2;
  }
  if ((option == "--watch" || option == "--world") && argc == 2) {
    std::cerr << "zorb: " << option << " needs a value\n" << kUsage;
    return 2;
  }
  if (argc == 2 && option == "--help") {
    std::cout << kUsage << "\n" << kHelp;
    return 0;
  }
  if (argc == 2 && option == "--version") {
    std::cout << "zorb (Zorbs Voyra) " << kGameVersion << "\n";
    return 0;
  }
  std::cerr << "zorb: unknown option " << dos::ShownName(option) << "\n" << kUsage;
  return 2;
}

}  // namespace zv::launcher
