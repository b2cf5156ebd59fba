// zorbsim: the runner engine headless, on the virtual machine.
//   zorbsim [--finale] [--world N] [--dir DIR] [--switch TEXT] [--seed N] [--keys FILE] [--replay DEMO]
//           [--max-frames N] [--snap N]... [--snap-dir DIR] [--png-dir DIR] [--log FILE] [--wav FILE]
//           [--cast FILE]
//   zorbsim --help | --version
#include <signal.h>
#include <stdlib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "demo/demo_file.h"
#include "demo/demo_link.h"
#include "platform/files/game_folder.h"
#include "simulator/demo_seek.h"
#include "simulator/replay.h"
#include "simulator/simulator.h"
#include "startup/argument_reader.h"
#include "startup/fault_exit.h"

namespace {

// Printed text, so each option added to the parser in Run needs its line both here and in the long
// help below.
constexpr char kUsage[] =
    "usage: zorbsim [--finale] [--world N] [--dir DIR] [--switch TEXT] [--seed N] [--keys FILE]\n"
    "               [--max-frames N] [--snap N|end]... [--snap-dir DIR] [--png-dir DIR]\n"
    "               [--log FILE] [--wav FILE] [--cast FILE] [--replay DEMO [--seek FRAME]]\n"
    "       zorbsim --link DEMO\n";

constexpr char kHelp[] =
    "Plays one level of Zorbs Voyra headless, as the launcher starts a runner, in the game\n"
    "folder DIR (its TEMP.DAT holds the standing to play from).\n"
    "\n"
    "  --world N       write a fresh TEMP.DAT first: three lives, world N (1-10), no score;\n"
    "                  world 10 is the finale\n"
    "  --finale        play the last world's runner\n"
    "  --keys FILE     the keys: lines of \"FRAME KEY [KEY...]\" (or \"@CYCLE KEY...\"), \"#\" a\n"
    "                  comment; the keys are Up, Down, Left, Right, Space, Enter, Esc, Backspace\n"
    "                  (any letter case), one character, or 0x and a key's bytes in hex\n"
    "  --replay DEMO   play a recorded game again and check that it ends as it was recorded\n"
    "                  (its files in memory, or laid out in DIR when --dir is given)\n"
    "  --seek FRAME    with --replay: go to the end of frame FRAME as the demo viewer goes\n"
    "                  there, write the screen there as --snap end does, and end with 0\n"
    "  --max-frames N  stop after N frames\n"
    "  --snap N|end    write the screen at frame N, or as the run ended, into --snap-dir\n"
    "  --png-dir DIR   each snapshot also as a PNG of the VGA screen\n"
    "  --log FILE      the event log; --wav FILE the sound; --seed N the random seed\n"
    "  --cast FILE     the run as an asciinema cast\n"
    "  --switch TEXT   the command line the runner gets (/ZVR)\n"
    "  --link DEMO     print the demo as the page's link takes it: #watch=DATA, to put after\n"
    "                  zorb.html in its address\n"
    "\n"
    "Exit status: 0 the level was played and TEMP.DAT written; 1 a data file cannot be used\n"
    "(the report names it); 2 a wrong command line, an unreadable key script or demo; 3 the run was\n"
    "stopped (the frame limit, or the keys ran out where the game waits for one), nothing written;\n"
    "4 a replay that differs from its demo (the first difference on stderr), or that runs past\n"
    "the demo's own end.\n";

constexpr zv::ProgramText kProgram = {"zorbsim", kUsage, kHelp};

// A signal handler may write little besides a volatile sig_atomic_t, so it records the number and
// nothing more. Zero means no stop was asked for, as no signal has that number.
volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int signal) { stopSignal = signal; }

// The demo played again and checked: 0 the same run, 4 the first difference on stderr, 2 a
// demo that cannot be used. Ctrl+C, SIGTERM and SIGHUP stop the replay at its next frame or
// event, and its temporary folder goes before zorbsim ends by that signal.
int Replay(const std::string& file, zv::SimOptions options, bool dirGiven) {
  // Zeroed flags leave the handler installed after its first use, so a second Ctrl+C sets the
  // number again instead of ending the process halfway.
  struct sigaction stop {};
  stop.sa_handler = NoteStop;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &stop, nullptr);
  // Simulate's observer reads this through the pointer as each frame falls due and at each event.
  // The variable is a global, so the pointer stays good in every copy of the options.
  options.stopSignal = &stopSignal;
  std::string report;
  const int status = zv::ReplayDemoFile(file, std::move(options), dirGiven, report);
  // This comes before the report, since a stopped replay also looks like a differing one: SIGINT
  // (2) ends the run with status 130, which ReplayDemo turns into status 4 and a difference.
  // Restoring the default action and raising the signal again lets the parent process see a death
  // by signal.
  if (stopSignal != 0) {
    ::signal(stopSignal, SIG_DFL);
    ::raise(stopSignal);
    // Reached only if the raised signal did not end the process; the status then follows the
    // shell's convention, 143 for SIGTERM (15).
    return 128 + stopSignal;
  }
  if (!report.empty()) std::cerr << "zorbsim: " << dos::ShownName(report) << "\n";
  return status;
}

}  // namespace

namespace {

// Reads the whole command line before acting, so the options may come in any order. One mode is
// then chosen, in this order: link, seek, replay, plain run. Wrong combinations leave as
// CommandLineError; other outcomes return as the exit status.
int Run(zv::ArgumentReader& args) {
  zv::SimOptions options;
  std::optional<std::string> replayFile;
  std::optional<long> seekFrame;
  std::optional<std::string> linkFile;
  // The folder defaults to ".", so its value cannot tell whether --dir was given. A replay needs
  // to know, because without --dir it runs in memory.
  bool dirGiven = false;
  // Kept apart from the keys themselves, so that a script holding no keys still counts as given.
  bool keysGiven = false;
  while (args.Next()) {
    if (args.Is("--finale")) {
      options.finale = true;
    } else if (args.Is("--world")) {
      options.world = static_cast<int>(args.WholeNumber(1, 10, "a world"));
      // The world stays set as well, so Simulate still writes 10 into TEMP.DAT before it starts
      // the finale.
      if (options.world == 10) options.finale = true;
    } else if (args.Is("--dir")) {
      options.dir = args.Value();
      dirGiven = true;
    } else if (args.Is("--switch")) {
      options.switchText = args.Value();
    } else if (args.Is("--seed")) {
      options.seed = static_cast<std::uint32_t>(args.WholeNumber(0, UINT32_MAX));
    } else if (args.Is("--keys")) {
      keysGiven = true;
      std::string file = args.Value();
      // Binary mode hands the script's bytes to ReadKeyScript unchanged, line ends included.
      std::ifstream in(file, std::ios::binary);
      if (!in) throw zv::CommandLineError("cannot read the key script " + file);
      std::stringstream text;
      text << in.rdbuf();
      try {
        // This replaces all four key lists, so with several --keys the last script wins rather
        // than adding to the earlier ones.
        zv::UseKeyScript(options, zv::ReadKeyScript(text.str()));
      } catch (const std::exception& error) {
        // A script error becomes a command line error with the file's name in front, as the parser
        // sees only the text and cannot name it.
        throw zv::CommandLineError(file + ": " + error.what());
      }
    } else if (args.Is("--max-frames")) {
      // The run stops when frame N falls due, before it begins: with 5, frames 0 to 4 run. With 0
      // none does.
      options.maxFrames = args.WholeNumber();
    } else if (args.Is("--snap")) {
      const std::string frame = args.Value();
      if (frame == "end") {
        options.snapEnd = true;
      } else {
        // The frames form a set, so one given twice is written once. A frame the run does not
        // reach leaves no file.
        options.snaps.insert(zv::WholeNumberOf("--snap", frame));
      }
    } else if (args.Is("--snap-dir")) {
      options.snapDir = args.Value();
    } else if (args.Is("--png-dir")) {
      options.pngDir = args.Value();
    } else if (args.Is("--log")) {
      options.logFile = args.Value();
    } else if (args.Is("--wav")) {
      options.wavFile = args.Value();
    } else if (args.Is("--cast")) {
      options.castFile = args.Value();
    } else if (args.Is("--replay")) {
      replayFile = args.Value();
    } else if (args.Is("--link")) {
      linkFile = args.Value();
    } else if (args.Is("--seek")) {
      // Only the number's range is checked here; whether the demo has such a frame is known once
      // SeekInDemoFile has played it through.
      seekFrame = args.WholeNumber(0, INT32_MAX, "a frame");
    } else {
      args.Refuse();
    }
  }
  // ReplayDemo overwrites the key lists with the demo's own, so a script would otherwise be
  // dropped without a word.
  if (replayFile && keysGiven) throw zv::CommandLineError("--replay plays the demo's own keys; --keys cannot be given with it");
  if (linkFile) {
    try {
      // Only the fragment goes to standard output, and it is built before anything is printed, so
      // a failed demo leaves that output empty for a calling script.
      std::cout << zv::LinkFragmentOf(*linkFile) << "\n";
      return 0;
    } catch (const zv::DemoError& error) {
      std::cerr << "zorbsim: " << dos::ShownName(error.what()) << "\n";
      return 2;
    }
  }
  if (seekFrame && !replayFile) throw zv::CommandLineError("--seek goes to a frame of a demo: give it with --replay DEMO");
  // Tested before the plain replay, because a seek also has replayFile set and would otherwise
  // play the demo to its end and compare it.
  if (seekFrame) {
    std::string report;
    const int status = zv::SeekInDemoFile(*replayFile, *seekFrame, options, dirGiven, report);
    if (!report.empty()) std::cerr << "zorbsim: " << dos::ShownName(report) << "\n";
    return status;
  }
  if (replayFile) return Replay(*replayFile, options, dirGiven);
  try {
    zv::SimResult result = zv::Simulate(options);
    // A run stopped by the frame limit has no error text and ends silently; only its status tells.
    // The prefix names the runner that reported the error.
    if (!result.error.empty()) std::cerr << (options.finale ? "finale: " : "world: ") << dos::ShownName(result.error) << "\n";
    return result.exitStatus;
  } catch (const std::exception& error) {
    // Failures of the set-up land here, such as a log or cast that cannot be opened. An unusable
    // data file does not: Simulate returns that as status 1.
    std::cerr << "zorbsim: " << dos::ShownName(error.what()) << "\n";
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  return zv::ExitOnFault("zorbsim", [&] { return zv::RunWithArguments(kProgram, argc, argv, Run); });
}
