/*
 * Turns zorb's arguments into a LaunchRequest, or into an exit status when the program ends here.
 * AnswerCommandLine hands RunWithArguments a lambda that reads the words in one loop, then settles
 * the task chosen in a switch. Editing, watching and a starting world end up as fields of the
 * request, and a pack command is stored as a function to be called later. Staging a drive is the
 * one task carried out on the spot, and its status goes straight back to the caller.
 */
#include "launcher/command_line.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "launcher/pack_transfer.h"
#include "platform/dos/drive_staging.h"
#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"
#include "startup/argument_reader.h"
#include "tools/levelcheck/level_check.h"

namespace zv::launcher {
namespace {

constexpr char kUsage[] =
    "usage: zorb [--window] [--edit [LEVEL-FILE] | --watch DEMO | --world N]\n"
    "       zorb --export-pack NAME FILE | --import-pack FILE\n"
    "       zorb --stage-drive SHIPPED DRIVE\n"
    "       zorb -h | --help | --version\n";

constexpr char kHelp[] =
    "Zorbs Voyra's launcher: the title, the menus, and each world played by the game's runners.\n"
    "Run it in the game folder (make play stages one at build/drive-c/Kelvane/Zorb). Installed,\n"
    "it keeps each player's drive C: in $XDG_DATA_HOME/zorbs-voyra/drive-c (~/.local/share/...),\n"
    "staged from the installed game at every start, and its settings in\n"
    "$XDG_CONFIG_HOME/zorbs-voyra (~/.config/...).\n"
    "\n"
    "  --window                      play in the window, as ZORB_DISPLAY=window does (the\n"
    "                                desktop's menu starts the game so)\n"
    "  --edit [LEVEL-FILE]           Make Levels: the level editor, on LEVEL-FILE (NNNLEV.DAT, a\n"
    "                                new blank level when there is none) or on a pack chosen\n"
    "  --watch DEMO                  straight into the demo viewer with DEMO, then the menu\n"
    "  --world N                     a new game that starts at world N (1 to 10)\n"
    "  --export-pack NAME FILE       the pack C:\\Backups\\NAME as one file, its levels checked\n"
    "                                first\n"
    "  --import-pack FILE            that file's pack into C:\\Backups\\NAME, its levels checked\n"
    "                                first (a pack of that name: asked on the terminal, else\n"
    "                                refused)\n"
    "  --stage-drive SHIPPED DRIVE   stage drive C: in DRIVE from the shipped files in SHIPPED, as\n"
    "                                the installed game does (the player's own files are kept)\n"
    "\n"
    "  ZORB_DISPLAY=terminal|window  where the game shows itself (the Options can choose it)\n"
    "  ZORB_DRIVE_C=DIR              the folder that stands for drive C:\n"
    "  ZORB_FONT=FILE                another 8x16 PSF console font for the window\n"
    "  ZORB_SPEED=50..100            the game's speed in per cent, over the Options' choice\n"
    "  ZORB_PALETTE=NAME             vga, deuteranopia, protanopia, tritanopia or contrast\n"
    "  ZORB_SPEECH=1|text:PATH       every screen said aloud, or written as words to PATH\n"
    "\n"
    "The terminal must be at least 80x25. Exit status: 0 quit from the menu (a pack sent or\n"
    "taken in, a drive staged); 1 a pack or level that cannot be used, or a drive that cannot be\n"
    "staged (the fault is printed); 2 a wrong command line, or no display could be opened (the\n"
    "reason is printed); 129, 130, 131 or 143 stopped by SIGHUP, Ctrl+C or a closed window,\n"
    "SIGQUIT or SIGTERM, in the launcher or in a level, with nothing more written.\n";

constexpr ProgramText kProgram = {"zorb", kUsage, kHelp};

// What the command line asks for besides the menus: one of these, at most.
enum class Task { kMenus, kEdit, kExportPack, kImportPack, kStageDrive, kWatch, kWorld };

// Put straight after the option that came second, so "--edit --world 3" is refused with "--world:
// --edit, --watch, ..." and the colon belongs to this text.
constexpr char kOneTaskAtATime[] =
    ": --edit, --watch, --world, --export-pack, --import-pack and --stage-drive go one at a time";

// The option's next value, or the refusal `missing` says.
std::string ValueOr(ArgumentReader& args, const char* missing) {
  // The reader's own complaint is swapped for `missing`, which names everything the option needs.
  // An option with two values passes the same text for both, so "--export-pack NAME" alone still
  // says that a name and a file are wanted.
  try {
    return args.Value();
  } catch (const CommandLineError&) {
    throw CommandLineError(missing);
  }
}

// zorb --stage-drive: the drive staged by the installed game's rules, what it kept said.
int StageDriveCommand(const std::filesystem::path& shipped, const std::filesystem::path& drive) {
  // A dos::FileError ends here as status 1 with its text on stderr, apart from the status 2 of a
  // wrong command line. Files that were kept are no failure: they are listed on stdout and the
  // status stays 0.
  try {
    const dos::DriveStaging staged = dos::StageDrive(shipped, drive);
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

}  // namespace

// The request is filled in while the words are read, so a line refused halfway can leave some of
// it set. It is meant for use when nothing is returned.
std::optional<int> AnswerCommandLine(int argc, char** argv, LaunchRequest& request) {
  // The status alone cannot say whether to go on: a drive staged well gives 0, and so does a line
  // that leads to the menus. This is set at the very end of the lambda, so an early return or a
  // throw leaves it false.
  bool goOn = false;
  const int status = RunWithArguments(kProgram, argc, argv, [&](ArgumentReader& args) {
    Task task = Task::kMenus;
    std::string packName;
    std::filesystem::path packFile, shipped, drive;
    bool window = false;
    // kMenus stands for no task asked yet, so a second task is refused even when it is the same
    // option again. It is called before the option's values are read, so the clash is reported
    // ahead of a missing value.
    auto begin = [&](Task asked) {
      if (task != Task::kMenus) {
        throw CommandLineError(args.word() + kOneTaskAtATime);
      }
      task = asked;
    };
    while (args.Next()) {
      if (args.Is("--window")) {
        window = true;
      } else if (args.Is("--stage-drive")) {
        begin(Task::kStageDrive);
        shipped = ValueOr(args, "--stage-drive needs the shipped files' folder and the drive's");
        drive = ValueOr(args, "--stage-drive needs the shipped files' folder and the drive's");
      } else if (args.Is("--edit")) {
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
        // The bounds are inclusive, so worlds 1 and 10 are both taken.
        request.world = static_cast<int>(args.WholeNumber(1, 10, "a world"));
      } else if (args.IsOperand() && task == Task::kEdit && !request.editFile) {
        // An operand is a level file just after --edit has been seen, and just once: "003LEV.DAT
        // --edit" and a second file both fall through to Refuse. The world is worked out from the
        // last part of the path, so the file may lie in any folder.
        const std::optional<int> world =
            levelcheck::WorldOfLevelFile(std::filesystem::path(args.word()).filename().string());
        // The order matters: `world` is empty for a name that is no level file's, and must be
        // tested before it is read.
        if (!world || *world < 1 || *world > levelcheck::kFinaleWorld) {
          throw CommandLineError("--edit " + args.word() +
                                 ": not a level file of worlds 1 to 10 (001LEV.DAT to 010LEV.DAT)");
        }
        request.editFile = std::filesystem::absolute(args.word());
      } else {
        args.Refuse();
      }
    }
    // The files named are the ones where the player stood, whatever game folder zorb plays in.
    switch (task) {
      // Returns past the setenv and goOn below, so --window has no effect beside --stage-drive and
      // the status ends the program.
      case Task::kStageDrive: return StageDriveCommand(shipped, drive);
      case Task::kExportPack:
        // Captured by value, because packName and packFile are gone once this lambda returns,
        // while the command runs later. The path is made absolute now, so a change of folder in
        // between cannot point it at another file.
        request.command = [packName, file = std::filesystem::absolute(packFile)] {
          return ExportPackCommand(packName, file);
        };
        break;
      case Task::kImportPack:
        request.command = [file = std::filesystem::absolute(packFile)] { return ImportPackCommand(file); };
        break;
      case Task::kEdit: request.edit = true; break;
      // Nothing is left to do for these: the loop has already put the demo or the world into the
      // request.
      case Task::kMenus:
      case Task::kWatch:
      case Task::kWorld: break;
    }
    // The last argument lets the option replace a ZORB_DISPLAY already in the environment. It
    // waits until the whole line has been read, so a refused line leaves the environment as it
    // was.
    if (window) ::setenv(dos::kDisplayVariable, "window", 1);
    goOn = true;
    return 0;
  });
  if (goOn) return std::nullopt;
  return status;
}

}  // namespace zv::launcher
