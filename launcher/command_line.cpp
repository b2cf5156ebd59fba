#include "launcher/command_line.h"

#include <filesystem>
#include <string>

#include "launcher/pack_transfer.h"
#include "startup/argument_reader.h"
#include "tools/levelcheck/level_check.h"

namespace zv::launcher {
namespace {

constexpr char kUsage[] =
    "usage: zorb [--edit [LEVEL-FILE] | --watch DEMO | --world N]\n"
    "       zorb --export-pack NAME FILE | --import-pack FILE\n"
    "       zorb -h | --help | --version\n";

constexpr char kHelp[] =
    "Zorbs Voyra's launcher: the title, the menus, and each world played by the game's runners.\n"
    "Run it in the game folder (make play stages one at build/drive-c/Kelvane/Zorb).\n"
    "\n"
    "  --edit [LEVEL-FILE]        Make Levels: the level editor, on LEVEL-FILE (NNNLEV.DAT, a\n"
    "                             new blank level when there is none) or on a pack chosen\n"
    "  --export-pack NAME FILE    the pack C:\\Backups\\NAME as one file, its levels checked first\n"
    "  --import-pack FILE         that file's pack into C:\\Backups\\NAME, its levels checked\n"
    "                             first (a pack of that name: asked on the terminal, else refused)\n"
    "  --watch DEMO               straight into the demo viewer with DEMO, then the menu\n"
    "  --world N                  a new game that starts at world N (1 to 10)\n"
    "\n"
    "  ZORB_DISPLAY=terminal|window  where the game shows itself (the Options can choose it)\n"
    "  ZORB_DRIVE_C=DIR              the folder that stands for drive C:\n"
    "  ZORB_FONT=FILE                another 8x16 PSF console font for the window\n"
    "  ZORB_SPEED=50..100            the game's speed in per cent, over the Options' choice\n"
    "  ZORB_PALETTE=NAME             vga, deuteranopia, protanopia, tritanopia or contrast\n"
    "  ZORB_SPEECH=1|text:PATH       every screen said aloud, or written as words to PATH\n"
    "\n"
    "The terminal must be at least 80x25. Exit status: 0 quit from the menu (a pack sent or\n"
    "taken in); 1 a pack or level that cannot be used (the fault is printed); 2 a wrong command\n"
    "line, or no display could be opened (the reason is printed); 129, 130, 131 or 143 stopped\n"
    "by SIGHUP, Ctrl+C or a closed window, SIGQUIT or SIGTERM, in the launcher or in a level,\n"
    "with nothing more written.\n";

constexpr ProgramText kProgram = {"zorb", kUsage, kHelp};

// What the command line asks for besides the menus: one of these, at most.
enum class Task { kMenus, kEdit, kExportPack, kImportPack, kWatch, kWorld };

// The option's next value, or the refusal `missing` says.
std::string ValueOr(ArgumentReader& args, const char* missing) {
  try {
    return args.Value();
  } catch (const CommandLineError&) {
    throw CommandLineError(missing);
  }
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, LaunchRequest& request) {
  bool goOn = false;
  const int status = RunWithArguments(kProgram, argc, argv, [&](ArgumentReader& args) {
    Task task = Task::kMenus;
    std::string packName;
    std::filesystem::path packFile;
    auto begin = [&](Task asked) {
      if (task != Task::kMenus) {
        throw CommandLineError(args.word() +
                               ": --edit, --export-pack, --import-pack, --watch and --world go one at a time");
      }
      task = asked;
    };
    while (args.Next()) {
      if (args.Is("--edit")) {
        begin(Task::kEdit);
      } else if (args.Is("--export-pack")) {
        begin(Task::kExportPack);
        packName = ValueOr(args, "--export-pack needs a pack's name and a file");
        packFile = ValueOr(args, "--export-pack needs a pack's name and a file");
      } else if (args.Is("--import-pack")) {
        begin(Task::kImportPack);
        packFile = ValueOr(args, "--import-pack needs a file");
      } else if (args.Is("--watch")) {
        begin(Task::kWatch);
        request.watch = std::filesystem::absolute(ValueOr(args, "--watch needs a demo"));
      } else if (args.Is("--world")) {
        begin(Task::kWorld);
        request.world = static_cast<int>(args.WholeNumber(1, 10, "a world"));
      } else if (args.IsOperand() && task == Task::kEdit && !request.editFile) {
        const std::optional<int> world =
            levelcheck::WorldOfLevelFile(std::filesystem::path(args.word()).filename().string());
        if (!world || *world < 1 || *world > levelcheck::kFinaleWorld) {
          throw CommandLineError("--edit " + args.word() +
                                 ": not a level file of worlds 1 to 10 (001LEV.DAT to 010LEV.DAT)");
        }
        request.editFile = args.word();
      } else {
        args.Refuse();
      }
    }
    switch (task) {
      case Task::kExportPack: return ExportPackCommand(packName, packFile);
      case Task::kImportPack: return ImportPackCommand(packFile);
      case Task::kEdit: request.edit = true; break;
      case Task::kMenus:
      case Task::kWatch:
      case Task::kWorld: break;
    }
    goOn = true;
    return 0;
  });
  if (goOn) return std::nullopt;
  return status;
}

}  // namespace zv::launcher
