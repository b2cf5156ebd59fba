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

#include "platform/files/game_folder.h"
#include "programs/fault_exit.h"
#include "programs/demo_file.h"
#include "programs/replay.h"
#include "programs/simulator.h"
#include "programs/version.h"

namespace {

constexpr char kUsage[] =
    "usage: zorbsim [--finale] [--world N] [--dir DIR] [--switch TEXT] [--seed N] [--keys FILE]\n"
    "               [--max-frames N] [--snap N|end]... [--snap-dir DIR] [--png-dir DIR]\n"
    "               [--log FILE] [--wav FILE] [--cast FILE] [--replay DEMO]\n";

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
    "                  (in a temporary folder unless --dir is given)\n"
    "  --max-frames N  stop after N frames\n"
    "  --snap N|end    write the screen at frame N, or as the run ended, into --snap-dir\n"
    "  --png-dir DIR   each snapshot also as a PNG of the VGA screen\n"
    "  --log FILE      the event log; --wav FILE the sound; --seed N the random seed\n"
    "  --cast FILE     the run as an asciinema cast\n"
    "  --switch TEXT   the command line the runner gets (/ZVR)\n"
    "\n"
    "Exit status: 0 the level was played and TEMP.DAT written; 1 a data file cannot be used\n"
    "(the report names it); 2 a wrong command line, an unreadable key script or demo; 3 the run was\n"
    "stopped (the frame limit, or the keys ran out where the game waits for one), nothing written;\n"
    "4 a replay that differs from its demo (the first difference on stderr), or that runs past\n"
    "the demo's own end.\n";

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "zorbsim: " << dos::ShownName(problem) << "\n" << kUsage;
  std::exit(2);
}

long WholeNumber(const std::string& option, const std::string& text) {
  try {
    std::size_t used = 0;
    long value = std::stol(text, &used);
    if (used == text.size() && value >= 0) return value;
  } catch (const std::exception&) {
  }
  Usage(option + " needs a whole number, not '" + text + "'");
}

volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int signal) { stopSignal = signal; }

// The demo played again and checked: 0 the same run, 4 the first difference on stderr, 2 a
// demo that cannot be used. Ctrl+C, SIGTERM and SIGHUP stop the replay at its next frame or
// event, and its temporary folder goes before zorbsim ends by that signal.
int Replay(const std::string& file, zv::SimOptions options, bool dirGiven) {
  struct sigaction stop {};
  stop.sa_handler = NoteStop;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &stop, nullptr);
  options.stopSignal = &stopSignal;
  std::string report;
  const int status = zv::ReplayDemoFile(file, std::move(options), dirGiven, report);
  if (stopSignal != 0) {
    ::signal(stopSignal, SIG_DFL);
    ::raise(stopSignal);
    return 128 + stopSignal;
  }
  if (!report.empty()) std::cerr << "zorbsim: " << dos::ShownName(report) << "\n";
  return status;
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
  zv::SimOptions options;
  std::optional<std::string> replayFile;
  bool dirGiven = false;
  bool keysGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(option + " needs a value");
      return argv[++i];
    };
    if (option == "--help") {
      std::cout << kUsage << "\n" << kHelp;
      return 0;
    } else if (option == "--version") {
      std::cout << "zorbsim (Zorbs Voyra) " << zv::kGameVersion << "\n";
      return 0;
    } else if (option == "--finale") {
      options.finale = true;
    } else if (option == "--world") {
      const long world = WholeNumber(option, value());
      if (world < 1 || world > 10) Usage("--world needs a world from 1 to 10, not " + std::to_string(world));
      options.world = static_cast<int>(world);
      if (world == 10) options.finale = true;
    } else if (option == "--dir") {
      options.dir = value();
      dirGiven = true;
    } else if (option == "--switch") {
      options.switchText = value();
    } else if (option == "--seed") {
      options.seed = static_cast<std::uint32_t>(WholeNumber(option, value()));
    } else if (option == "--keys") {
      keysGiven = true;
      std::string file = value();
      std::ifstream in(file, std::ios::binary);
      if (!in) Usage("cannot read the key script " + file);
      std::stringstream text;
      text << in.rdbuf();
      try {
        zv::UseKeyScript(options, zv::ReadKeyScript(text.str()));
      } catch (const std::exception& error) {
        Usage(file + ": " + error.what());
      }
    } else if (option == "--max-frames") {
      options.maxFrames = WholeNumber(option, value());
    } else if (option == "--snap") {
      std::string frame = value();
      if (frame == "end") {
        options.snapEnd = true;
      } else {
        options.snaps.insert(WholeNumber(option, frame));
      }
    } else if (option == "--snap-dir") {
      options.snapDir = value();
    } else if (option == "--png-dir") {
      options.pngDir = value();
    } else if (option == "--log") {
      options.logFile = value();
    } else if (option == "--wav") {
      options.wavFile = value();
    } else if (option == "--cast") {
      options.castFile = value();
    } else if (option == "--replay") {
      replayFile = value();
    } else {
      Usage("unknown option " + option);
    }
  }
  if (replayFile && keysGiven) Usage("--replay plays the demo's own keys; --keys cannot be given with it");
  if (replayFile) return Replay(*replayFile, options, dirGiven);
  try {
    zv::SimResult result = zv::Simulate(options);
    if (!result.error.empty()) std::cerr << (options.finale ? "finale: " : "world: ") << dos::ShownName(result.error) << "\n";
    return result.exitStatus;
  } catch (const std::exception& error) {
    std::cerr << "zorbsim: " << dos::ShownName(error.what()) << "\n";
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) { return zv::ExitOnFault("zorbsim", [&] { return Run(argc, argv); }); }
