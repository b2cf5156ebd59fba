#include "launcher/command_line.h"

#include <iostream>
#include <string>
#include <vector>

#include "launcher/pack_transfer.h"
#include "startup/version.h"
#include "tools/levelcheck/level_check.h"

namespace zv::launcher {
namespace {

constexpr char kUsage[] =
    "usage: zorb [--edit [LEVEL-FILE]]\n"
    "       zorb --export-pack NAME FILE | --import-pack FILE\n"
    "       zorb --help | --version\n";

constexpr char kHelp[] =
    "Zorbs Voyra's launcher: the title, the menus, and each world played by the game's runners.\n"
    "Run it in the game folder (make play stages one at build/drive-c/Kelvane/Zorb).\n"
    "\n"
    "  --edit [LEVEL-FILE]        Make Levels: the level editor, on LEVEL-FILE (NNNLEV.DAT, a\n"
    "                             new blank level when there is none) or on a pack chosen\n"
    "  --export-pack NAME FILE    the pack C:\\Backups\\NAME as one file, its levels checked first\n"
    "  --import-pack FILE         that file's pack into C:\\Backups\\NAME, its levels checked\n"
    "                             first (a pack of that name: asked on the terminal, else refused)\n"
    "\n"
    "  ZORB_DISPLAY=terminal|window  where the game shows itself (the Options can choose it)\n"
    "  ZORB_DRIVE_C=DIR              the folder that stands for drive C:\n"
    "  ZORB_FONT=FILE                another 8x16 PSF console font for the window\n"
    "\n"
    "The terminal must be at least 80x25. Exit status: 0 quit from the menu (a pack sent or\n"
    "taken in); 1 a pack or level that cannot be used (the fault is printed); 2 a wrong command\n"
    "line, or no display could be opened (the reason is printed); 129, 130, 131 or 143 stopped\n"
    "by SIGHUP, Ctrl+C or a closed window, SIGQUIT or SIGTERM, in the launcher or in a level,\n"
    "with nothing more written.\n";

int Refuse(const std::string& why) {
  std::cerr << "zorb: " << why << "\n" << kUsage;
  return 2;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, LaunchRequest& request) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return std::nullopt;
  const std::string& option = args[0];
  if (args.size() == 1 && option == "--help") {
    std::cout << kUsage << "\n" << kHelp;
    return 0;
  }
  if (args.size() == 1 && option == "--version") {
    std::cout << "zorb (Zorbs Voyra) " << kGameVersion << "\n";
    return 0;
  }
  if (option == "--edit" && args.size() <= 2) {
    request.edit = true;
    if (args.size() == 2) {
      const std::optional<int> world = levelcheck::WorldOfLevelFile(std::filesystem::path(args[1]).filename().string());
      if (!world || *world < 1 || *world > levelcheck::kFinaleWorld) {
        return Refuse("--edit " + args[1] + ": not a level file of worlds 1 to 10 (001LEV.DAT to 010LEV.DAT)");
      }
      request.editFile = args[1];
    }
    return std::nullopt;
  }
  if (option == "--export-pack") {
    if (args.size() != 3) return Refuse("--export-pack needs a pack's name and a file");
    return ExportPackCommand(args[1], args[2]);
  }
  if (option == "--import-pack") {
    if (args.size() != 2) return Refuse("--import-pack needs a file");
    return ImportPackCommand(args[1]);
  }
  return Refuse(option.starts_with("--") ? "unknown option " + option : "unexpected " + option);
}

}  // namespace zv::launcher
