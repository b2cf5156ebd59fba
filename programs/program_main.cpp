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
#include "platform/sound_parts.h"
#include "platform/speaker/speaker.h"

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
  // The player's own keys of play, from the launcher (ZORB_KEYS).
  std::optional<dos::KeyBindings> bindings;
  try {
    if (dos::KeyBindings bound = dos::BindingsFromEnvironment(); bound != dos::DefaultKeyBindings()) bindings = bound;
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "%s: %s\n", programName, error.what());
    return 2;
  }
  try {
    std::unique_ptr<dos::Display> display = dos::OpenDisplay();
    std::unique_ptr<dos::SoundParts> sound = dos::OpenSound();
    dos::Machine& machine = dos::M();
    std::optional<dos::BoundKeySource> boundKeys;
    if (bindings) boundKeys.emplace(*display, *bindings);
    dos::KeySource& keys = boundKeys ? static_cast<dos::KeySource&>(*boundKeys) : *display;
    dos::RealHost host(machine.screen, machine.keys, *display, keys);
    machine.Attach(host, sound->fm(), sound->speaker());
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
    }
    // What the program drew last stays on the screen, also when a file stopped it; a stop
    // (Ctrl+C, a closed window) leaves the display as it was.
    if (!stopped) display->Present(machine.screen);
    machine.Detach();
  } catch (const dos::DisplayError& error) {
    report = error.what();
    status = error.exitStatus;
  }
  // The display is given back by now, so the report stays readable below the last screen.
  if (!report.empty()) std::fprintf(stderr, "%s: %s\n", programName, report.c_str());
  return status;
}

}  // namespace zv
