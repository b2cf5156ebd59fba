#include "programs/program_main.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/display.h"
#include "platform/files/game_folder.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/speaker/speaker.h"
#include "programs/fault_exit.h"
#include "programs/live_run.h"
#include "programs/program_run.h"

namespace zv {

std::string CommandLineText(int argc, char** argv) { return CommandLineText(std::vector<std::string>(argv + 1, argv + argc)); }

ProgramParts OpenProgramParts() { return {dos::OpenDisplay(), dos::OpenSound()}; }

int ProgramMain(const char* programName, int argc, char** argv, const ProgramRun& run, const RunSteering& steering) {
  return ProgramMain(programName, argc, argv, OpenProgramParts, run, steering);
}

int ProgramMain(const char* programName, int argc, char** argv, const std::function<ProgramParts()>& open,
                const ProgramRun& run, const RunSteering& steering) {
  return ExitOnFault(programName, [&] {
    const std::string commandLine = CommandLineText(argc, argv);
    std::string report;
    int status = 0;
    // The player's own keys of play, from the launcher (ZORB_KEYS).
    std::optional<dos::KeyBindings> bindings;
    try {
      if (dos::KeyBindings bound = dos::BindingsFromEnvironment(); bound != dos::DefaultKeyBindings()) bindings = bound;
    } catch (const std::invalid_argument& error) {
      std::fprintf(stderr, "%s: %s\n", programName, error.what());
      return dos::kCannotStartStatus;
    }
    try {
      // A demo that cannot be played is refused before the display is taken over.
      std::unique_ptr<LiveRun> live = LiveRun::FromEnvironment(programName);
      ProgramParts parts = open();
      dos::Display& display = *parts.display;
      dos::Machine& machine = dos::M();
      std::optional<dos::BoundKeySource> boundKeys;
      if (bindings) boundKeys.emplace(display, *bindings);
      dos::KeySource& keys = boundKeys ? static_cast<dos::KeySource&>(*boundKeys) : display;
      SteeringParts steered{programName, live.get(), display, keys, parts.sound, commandLine};
      std::optional<int> steeredStatus;
      if (steering) steeredStatus = steering(steered, report);
      if (steeredStatus) {
        status = *steeredStatus;
      } else {
        dos::RealHost host(machine.screen, display, keys);
        if (live) live->Begin(host, machine, commandLine);
        RunEnd end;
        {
          dos::AttachedMachine attached(machine, host, parts.sound->fm(), parts.sound->speaker(),
                                        live ? live->observer() : nullptr);
          end = RunToItsEnd([&] { return run(live ? live->CommandLine(commandLine) : commandLine); });
          // What the program drew last stays on the screen, also when a file stopped it; a stop
          // (Ctrl+C, a closed window) leaves the display as it was.
          if (!end.stopped) display.Present(machine.screen);
        }
        if (live && end.report.empty()) end.report = live->Finish(end.status, end.stopped, machine);
        status = end.status;
        report = end.report;
      }
    } catch (const dos::DisplayError& error) {
      report = error.what();
      status = error.exitStatus;
    } catch (const DemoError& error) {
      report = error.what();
      status = dos::kCannotStartStatus;
    }
    // The display is given back by now, so the report stays readable below the last screen.
    if (!report.empty()) std::fprintf(stderr, "%s: %s\n", programName, dos::ShownName(report).c_str());
    return status;
  });
}

}  // namespace zv
