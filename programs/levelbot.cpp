// levelbot: finds a winning key script for a level with the actors moving (tools/levelbot).
//   levelbot DIR WORLD [--margin N] [--width N] [--max-frames N] [--prefix KEYS] [--out FILE]
//            [--no-bombs] [--bomb-reach N] [--chaser-key]
//   levelbot DIR WORLD --explain KEYS [--trials N]
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "demo/key_script.h"
#include "platform/files/game_folder.h"
#include "platform/files/whole_file.h"
#include "platform/machine.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "startup/argument_reader.h"
#include "startup/fault_exit.h"
#include "tools/levelbot/level_bot.h"

namespace {

namespace fs = std::filesystem;
using zv::CommandLineError;

constexpr char kUsage[] =
    "usage: levelbot DIR WORLD [--margin N] [--width N] [--max-frames N] [--prefix KEYS] [--out FILE]\n"
    "                [--no-bombs] [--bomb-reach N] [--chaser-key]\n"
    "       levelbot DIR WORLD --explain KEYS [--trials N]\n";

constexpr char kHelp[] =
    "Finds a key script that wins world WORLD (1-10; 10 is the finale's boss) of the game folder\n"
    "DIR with the actors moving and no heart lost, as zorbsim plays it: a search over frames with\n"
    "the engine's own steps, bombs thrown. The scripts in tests/levels were found so.\n"
    "\n"
    "  --margin N      no frame ends with an actor within N of its own steps of the player (0)\n"
    "  --width N       the games kept for each frame, those nearest a win first (400)\n"
    "  --max-frames N  give up after N frames (1700)\n"
    "  --prefix KEYS   play the key script KEYS first, as it stands; the new script starts with it\n"
    "  --out FILE      write the script into FILE, whole or not at all (else on stdout)\n"
    "  --no-bombs      throw no bombs\n"
    "  --bomb-reach N  throw a bomb only with an actor within N columns (14)\n"
    "  --chaser-key    tell games apart by where the chasers are, too\n"
    "  --explain KEYS  play KEYS and tell its bombs, diamonds and closest calls instead\n"
    "  --trials N      with --explain: play it N times more with hesitations at random places\n"
    "\n"
    "Exit status: 0 a win was found and the script written (with --explain: the script wins);\n"
    "1 no win found (the script does not win), the level cannot be read, or the script cannot be\n"
    "written; 2 a wrong command line, or a key script that cannot be read.\n";

constexpr zv::ProgramText kProgram = {"levelbot", kUsage, kHelp};

// Nothing lies further from the player than the grid is wide.
constexpr long kMostCells = 78;
// Both limits fit an int, so the casts in Run lose nothing. kMostFrames also bounds --trials.
constexpr long kMostWidth = 1000000;
constexpr long kMostFrames = 1000000;

// A bare file name has an empty parent path, which names no folder, so "." stands in: "win.keys"
// gives ".", "out/win.keys" gives "out".
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// "levelbot: FOLDER/FILE: what is wrong", and the status of data that cannot be used.
int SayFileFault(const fs::path& folder, const dos::FileError& error) {
  // The error holds the file's name within its folder, so the two are joined to show the path as
  // the user would look for it.
  std::cerr << "levelbot: " << dos::ShownName((folder / error.file).string()) << ": " << error.fault << "\n";
  return 1;
}

// A key script named on the command line, read as the game reads its files: a plain file, and
// only its first MiB.
zv::levelbot::KeyScriptText ReadKeyScriptFile(const std::string& file) {
  const fs::path path(file);
  zv::levelbot::KeyScriptText script;
  // Both kinds of failure, a file that cannot be read and text that does not parse, become a
  // CommandLineError, because a bad script counts as a wrong command line and not as a fault of
  // the level.
  try {
    script.text = dos::GameFolder(FolderOf(path)).Read(path.filename().string());
    // The text is kept beside the parsed keys because a new script starts with its prefix as it
    // stands; --explain takes the keys alone.
    script.keys = zv::ParseKeyScript(script.text);
  } catch (const dos::FileError& error) {
    throw CommandLineError("the key script " + file + ": " + error.fault);
  } catch (const std::runtime_error& error) {
    throw CommandLineError(file + ": " + error.what());
  }
  return script;
}

// Works in three stages: the arguments are read, then checked together, and only then is the
// virtual machine set up for the search or the explanation. Errors in the first two stages leave
// as CommandLineError; after that the return value is the exit status.
int Run(zv::ArgumentReader& args) {
  zv::levelbot::Options options;
  std::optional<std::string> explain;
  std::optional<std::string> out;
  int trials = 0;
  std::vector<std::string> operands;
  // Options and operands may be mixed in any order, and an option given twice keeps its last
  // value. The prefix is read as soon as it is met, so a bad one is refused here.
  while (args.Next()) {
    if (args.Is("--margin")) {
      options.margin = static_cast<int>(args.WholeNumber(0, kMostCells));
    } else if (args.Is("--width")) {
      options.width = static_cast<std::size_t>(args.WholeNumber(1, kMostWidth));
    } else if (args.Is("--max-frames")) {
      options.maxFrames = args.WholeNumber(0, kMostFrames);
    } else if (args.Is("--prefix")) {
      options.prefix = ReadKeyScriptFile(args.Value());
    } else if (args.Is("--out")) {
      out = args.Value();
    } else if (args.Is("--no-bombs")) {
      options.bombs = false;
    } else if (args.Is("--bomb-reach")) {
      options.bombReach = static_cast<int>(args.WholeNumber(0, kMostCells));
    } else if (args.Is("--chaser-key")) {
      options.chaserKey = true;
    } else if (args.Is("--explain")) {
      explain = args.Value();
    } else if (args.Is("--trials")) {
      trials = static_cast<int>(args.WholeNumber(0, kMostFrames));
    } else if (args.IsOperand() && operands.size() < 2) {
      operands.push_back(args.word());
    } else {
      args.Refuse();
    }
  }
  if (operands.size() != 2) throw CommandLineError("a game folder and a world are needed");
  const fs::path dir = operands[0];
  // With an error code the check answers false where it would otherwise throw, so a folder that
  // cannot be examined is reported as a missing one.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw CommandLineError(dir.string() + ": no such folder");
  options.world = static_cast<int>(zv::WholeNumberOf("WORLD", operands[1], 1, 10, "a world"));
  // Said before the search, which may take minutes, rather than after it.
  if (out && !fs::is_directory(FolderOf(*out), ec)) {
    throw CommandLineError("--out " + *out + ": no such folder " + FolderOf(*out).string());
  }
  // Read before the machine is set up, so that a bad script ends the run early. An empty value
  // means a search is wanted.
  std::optional<zv::levelbot::ScriptKeys> explained;
  if (explain) explained = ReadKeyScriptFile(*explain).keys;

  // Seed 1 is also the default in SimOptions, so a script found here meets the same random numbers
  // in a simulator run left at its default seed.
  dos::VirtualHost host(1);
  auto sound = dos::OpenVirtualSound(host, std::nullopt);
  dos::Machine& machine = dos::M();
  // The search and the explanation are not handed a machine: they work on the shared one, so its
  // folder must be set before either is called.
  machine.folder = dos::GameFolder(dir);
  // Declared after the host and the sound, so it is destroyed before them on every way out,
  // exceptions included.
  dos::AttachedMachine attached(machine, host, sound->fm(), sound->speaker());
  std::optional<std::string> script;
  try {
    // An explanation ends the run here, so nothing below it writes a script.
    if (explained) return zv::levelbot::ExplainScript(options, *explained, trials, std::cout) ? 0 : 1;
    script = zv::levelbot::FindWinningScript(options);
  } catch (const dos::FileError& error) {
    return SayFileFault(dir, error);  // the level
  }
  if (!script) return 1;
  if (!out) {
    std::cout << *script;
    return 0;
  }
  try {
    // The writer takes folder and name apart. The folder was found to exist before the search, but
    // writing can still fail, and then the status is 1 although a win was found.
    dos::WriteWholeFile(FolderOf(*out), fs::path(*out).filename().string(), *script);
  } catch (const dos::FileError& error) {
    return SayFileFault(FolderOf(*out), error);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return zv::ExitOnFault("levelbot", [&] { return zv::RunWithArguments(kProgram, argc, argv, Run); });
}
