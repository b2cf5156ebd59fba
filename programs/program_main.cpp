#include "programs/program_main.h"

#include <cstdio>
#include <memory>

#include "platform/files/game_folder.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/speaker/speaker.h"
#include "programs/fault_exit.h"

namespace zv {

std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

ProgramParts OpenProgramParts() { return {dos::OpenDisplay(), dos::OpenSound()}; }

int ProgramMain(const char* programName, int argc, char** argv, const ProgramRun& run) {
  return ProgramMain(programName, argc, argv, OpenProgramParts, run);
}

int ProgramMain(const char* programName, int argc, char** argv, const std::function<ProgramParts()>& open,
                const ProgramRun& run) {
  return ExitOnFault(programName, [&] {
    const std::string commandLine = CommandLineText(argc, argv);
    std::string report;
    int status = 0;
    try {
      ProgramParts parts = open();
      dos::Display& display = *parts.display;
      dos::Machine& machine = dos::M();
      dos::RealHost host(machine.screen, machine.keys, display, display);
      machine.Attach(host, parts.sound->fm(), parts.sound->speaker());
      bool stopped = false;
      try {
        status = run(commandLine);
      } catch (const dos::FileError& error) {
        report = error.what();
        status = 1;
      } catch (const dos::MusicError& error) {
        report = error.what();
        status = 1;
      } catch (const dos::RunStopped& stop) {
        status = stop.exitStatus;
        stopped = true;
      } catch (...) {
        machine.Detach();  // the host goes with this scope: nothing may point at it then
        throw;
      }
      // What the program drew last stays on the screen, also when a file stopped it; a stop
      // (Ctrl+C, a closed window) leaves the display as it was.
      if (!stopped) display.Present(machine.screen);
      machine.Detach();
    } catch (const dos::DisplayError& error) {
      report = error.what();
      status = error.exitStatus;
    }
    // The display is given back by now, so the report stays readable below the last screen.
    if (!report.empty()) std::fprintf(stderr, "%s: %s\n", programName, report.c_str());
    return status;
  });
}

}  // namespace zv
