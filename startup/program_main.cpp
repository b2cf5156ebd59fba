#include "startup/program_main.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "announcer/play_announcer.h"
#include "demo/live_run.h"
#include "platform/clock/game_speed.h"
#include "platform/display.h"
#include "platform/files/game_folder.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/speaker/speaker.h"
#include "platform/speech/speech_choice.h"
#include "platform/vga/palettes.h"
#include "startup/fault_exit.h"
#include "startup/program_run.h"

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
    int speedPercent = dos::kFullSpeedPercent;  // the player's game speed (ZORB_SPEED)
    dos::SpeechChoice speech;  // what a runner says of play (ZORB_SPEECH)
    const bool runner = std::string_view(programName) == "world" || std::string_view(programName) == "finale";
    try {
      if (dos::KeyBindings bound = dos::BindingsFromEnvironment(); bound != dos::DefaultKeyBindings()) bindings = bound;
      speedPercent = dos::GameSpeedFromEnvironment();
      dos::PaletteFromEnvironment();  // a palette it does not know is refused before the display opens
      speech = dos::SpeechFromEnvironment();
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
      // With speech on, play is announced from what each screen shows and the log says; a
      // voice that cannot be had leaves the game silent (the launcher has said why).
      std::string noVoice;
      std::unique_ptr<dos::Announcer> announcer = runner ? dos::OpenAnnouncer(speech, noVoice) : nullptr;
      SteeringParts steered{programName, live.get(), display, keys, parts.sound, commandLine, speedPercent, announcer.get()};
      std::optional<int> steeredStatus;
      if (steering) steeredStatus = steering(steered, report);
      if (steeredStatus) {
        status = *steeredStatus;
      } else {
        std::optional<PlayAnnouncer> announcing;
        if (announcer) announcing.emplace(*announcer, display, nullptr);
        dos::RealHost host(machine.screen, announcing ? static_cast<dos::Presenter&>(*announcing) : display, keys);
        if (runner) host.RunAt(speedPercent);  // the launcher's menus and the utilities keep their time
        if (live) live->Begin(host, machine, commandLine);
        dos::Observer* observer = live ? live->observer() : nullptr;
        if (announcing) {
          announcing->PassOnTo(observer);
          observer = &*announcing;
        }
        RunEnd end;
        {
          dos::AttachedMachine attached(machine, host, parts.sound->fm(), parts.sound->speaker(), observer);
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
