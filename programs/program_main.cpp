#include "programs/program_main.h"

#include <cstdio>
#include <memory>

#include "platform/display.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/sound_parts.h"
#include "platform/speaker/speaker.h"
#include "programs/live_run.h"

namespace zv {

std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

int ProgramMain(const char* programName, int argc, char** argv, int (*run)(std::string_view)) {
  const std::string commandLine = CommandLineText(argc, argv);
  std::string report;
  int status = 0;
  try {
    // A demo that cannot be played is refused before the display is taken over.
    std::unique_ptr<LiveRun> live = LiveRun::FromEnvironment(programName);
    std::unique_ptr<dos::Display> display = dos::OpenDisplay();
    std::unique_ptr<dos::SoundParts> sound = dos::OpenSound();
    dos::Machine& machine = dos::M();
    dos::RealHost host(machine.screen, *display, *display);
    if (live) live->Begin(host, machine, commandLine);
    machine.Attach(host, sound->fm(), sound->speaker(), live ? live->observer() : nullptr);
    bool stopped = false;
    try {
      status = run(live ? live->CommandLine(commandLine) : commandLine);
    } catch (const dos::FileError& error) {
      report = error.what();
      status = 1;
    } catch (const dos::MusicError& error) {
      report = error.what();
      status = 1;
    } catch (const dos::RunStopped& stop) {
      status = stop.exitStatus;
      stopped = true;
    }
    // What the program drew last stays on the screen, also when a file stopped it; a stop
    // (Ctrl+C, a closed window) leaves the display as it was.
    if (!stopped) display->Present(machine.screen);
    machine.Detach();
    if (live && report.empty()) report = live->Finish(status, stopped, machine);
  } catch (const dos::DisplayError& error) {
    report = error.what();
    status = error.exitStatus;
  } catch (const DemoError& error) {
    report = error.what();
    status = 2;
  }
  // The display is given back by now, so the report stays readable below the last screen.
  if (!report.empty()) std::fprintf(stderr, "%s: %s\n", programName, report.c_str());
  return status;
}

}  // namespace zv
