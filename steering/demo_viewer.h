#pragma once
// A demo watched on the player's display, steered by the player: Space pauses and plays on,
// Left and Right step a frame back and on while paused, PgUp and PgDn go 10 s back and on,
// Home and End go to the start and to the last frame, 1 to 6 set the speed (x1/4 to x8) and 0
// as fast as the machine goes, F1 shows the keys, T takes over (the player plays on from that
// moment, recorded as a new demo), Esc leaves. Every seek shows the frame exactly as it was
// (watched_run.h). Sound plays at x1 only. Any other key does nothing.
//
// Where it stands is said on a line beside the game's picture when the display has room for
// one, else over the bottom row while paused: "► x1  00:41.20 / 01:32.05  frame 748/1675  F1 keys"
// (║ paused).
#include <filesystem>
#include <optional>
#include <string>

#include "demo/demo_file.h"
#include "platform/audio/sound_output.h"
#include "platform/clock/game_speed.h"
#include "platform/display.h"
#include "platform/real_host.h"
#include "steering/watched_run.h"

namespace zv {

// A demo left with Esc (the status a playback stopped by a key has always had).
constexpr int kWatchLeftStatus = 5;

struct ViewerParts {
  dos::Display& display;     // the picture and the viewer's keys, as typed
  dos::KeySource& playKeys;  // the player's keys of play once taken over (the bound keys)
  dos::RealHost::WallClock wallClock = dos::RealHost::SteadyTime;
  dos::SoundOutput* sound = nullptr;  // none: silent
  std::optional<std::filesystem::path> recordDir;  // where a run taken over is recorded
  int speedPercent = dos::kFullSpeedPercent;  // the game speed a run taken over plays on at (ZORB_SPEED)
};

// Watches `demo`, whose files are laid out in `folder` (`source` names it in reports), run by
// `start` (RunWorld or RunFinale). Returns the run's status (0 at its end), kWatchLeftStatus
// after Esc, 1 with `report` for a demo whose run goes past its own end; a demo taken over and
// recorded reports a demo that could not be written in `report` too.
// `also` hears the run's frames and events too.
int WatchDemo(const Demo& demo, const dos::GameFolder& folder, const std::string& source,
              const WatchedRun::Start& start, const ViewerParts& parts, std::string& report,
              dos::Observer* also = nullptr);

// The viewer's line for a run at frame `frame` of `lastFrame`, `played` machine time of
// `total` (as a demo watched shows it).
std::string ViewerLine(bool paused, int speed, dos::Cycles played, dos::Cycles total, long frame, long lastFrame);

}  // namespace zv
