#pragma once
// A level played by the player with practice's help (ZORB_PRACTICE=1, practice.h) or against
// a record's ghost (ZORB_GHOST=FILE, ghost.h), or both: the display shows the record's player
// dim at its cell of the frame the live run is at, and the splits (each diamond's time
// against the record's) beside the picture where there is room; neither is ever drawn into
// the game's screen, its dumps, casts or demos.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "demo/demo_file.h"
#include "platform/audio/sound_output.h"
#include "platform/clock/game_speed.h"
#include "platform/display.h"
#include "platform/real_host.h"
#include "platform/sound_parts.h"
#include "platform/speech/announcer.h"
#include "steering/watched_run.h"

namespace zv {

class LiveRun;

struct LivePlayParts {
  dos::Display& display;
  dos::KeySource& playKeys;  // the player's keys of play (bound)
  dos::RealHost::WallClock wallClock = dos::RealHost::SteadyTime;
  dos::SoundParts* sound = nullptr;     // the runner's sound, for a race alone
  dos::SoundOutput* output = nullptr;   // practice's, whose sound goes back with its moments
  LiveRun* live = nullptr;              // the run's recording, if any
  std::string commandLine;
  WatchedRun::Start start;
  bool practice = false;
  std::optional<Demo> ghost;  // the record's demo
  dos::Observer* alsoTell = nullptr;  // told of every frame and event too, before the recording
  int speedPercent = dos::kFullSpeedPercent;  // the game speed played at (ZORB_SPEED)
  dos::Announcer* announcer = nullptr;        // speech's voice for play, or none
};

// Whether the environment asks for practice (ZORB_PRACTICE=1) or a ghost (ZORB_GHOST).
bool PracticeAsked();
// The ghost's demo (ZORB_GHOST), read as every demo is, for a runner of `program`; none when
// unset. A demo that cannot be used, or of another program, is no ghost: `fault` says why.
std::optional<Demo> GhostAsked(std::string_view program, std::string& fault);

// Plays the level; returns the exit status, `report` a line for stderr (a demo that could not
// be written, a data file's fault), `stopped` whether the player stopped it.
int PlayLive(LivePlayParts& parts, std::string& report, bool& stopped);

}  // namespace zv
