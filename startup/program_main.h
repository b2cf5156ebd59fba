#pragma once
// The main() every program of the game shares: the real machine set up (display, sound,
// clock), the program run, and every way out handled: the display given back first, then a
// one-line report on stderr for a data file that cannot be used, and for any fault nobody
// foresaw (fault_exit.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/sound_parts.h"
#include "platform/speech/announcer.h"

namespace zv {

// `run` gets the command-line argument text and returns the exit status.
using ProgramRun = std::function<int(std::string_view commandLine)>;

// What a program shows itself on and plays its sound through.
struct ProgramParts {
  std::unique_ptr<dos::Display> display;
  std::unique_ptr<dos::SoundParts> sound;
};
// The parts every runner uses: dos::OpenDisplay() and dos::OpenSound() (the utilities and the
// launcher, which never sound, take silent sound parts instead).
ProgramParts OpenProgramParts();

class LiveRun;
// A runner's run that the player steers (a demo watched, practice, a race against a record's
// ghost), given what ProgramMain has opened: the run's recording or playback (`live`, or
// none), the display, the player's keys of play, the sound (which it may put away for sound
// of its own), the argument text, the player's game speed and speech's voice for play.
struct SteeringParts {
  const char* program;  // "world" or "finale"
  LiveRun* live;
  dos::Display& display;
  dos::KeySource& playKeys;
  std::unique_ptr<dos::SoundParts>& sound;
  const std::string& commandLine;
  int speedPercent;          // ZORB_SPEED: what the player plays at (a demo watched keeps the viewer's)
  dos::Announcer* announcer;  // ZORB_SPEECH's voice for play, or none
};
// Runs such a run and returns its exit status, `report` a line for stderr; nothing for a run
// it leaves to ProgramMain as it is.
using RunSteering = std::function<std::optional<int>(SteeringParts& parts, std::string& report)>;

int ProgramMain(const char* programName, int argc, char** argv, const ProgramRun& run, const RunSteering& steering = {});
// The same on parts of the program's own, opened by `open` once the program has started
// (a display that cannot be opened is then reported like any other).
int ProgramMain(const char* programName, int argc, char** argv, const std::function<ProgramParts()>& open,
                const ProgramRun& run, const RunSteering& steering = {});

// The argument text as DOS hands it over: the arguments after the program's name joined by
// blanks (CommandLineText of program_run.h).
std::string CommandLineText(int argc, char** argv);

}  // namespace zv
