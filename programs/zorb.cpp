// zorb: the game's launcher. Its display is its own, so that it can hand the terminal to each
// runner it starts and take it back afterwards; it plays no sound of its own.
#include <cstdio>

#include "launcher/command_line.h"
#include "launcher/launcher.h"
#include "launcher/switchable_display.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/speaker/silent_speaker.h"
#include "platform/virtual/recording_fm_chip.h"

int main(int argc, char** argv) {
  if (const auto answered = zv::launcher::AnswerCommandLine(argc, argv)) return *answered;
  std::string report;
  int status = 0;
  try {
    zv::launcher::SwitchableDisplay display;
    dos::Machine& machine = dos::M();
    dos::RealHost host(machine.screen, machine.keys, display, display);
    dos::RecordingFmChip fm;
    dos::SilentSpeaker speaker;
    machine.Attach(host, fm, speaker);
    try {
      status = zv::launcher::RunLauncher(display);
      display.Present(machine.screen);
    } catch (const dos::RunStopped& stop) {
      status = stop.exitStatus;
    } catch (const dos::DisplayError& error) {
      report = error.what();
      status = error.exitStatus;
    }
    machine.Detach();
  } catch (const dos::DisplayError& error) {
    report = error.what();
    status = error.exitStatus;
  }
  if (!report.empty()) std::fprintf(stderr, "zorb: %s\n", report.c_str());
  return status;
}
