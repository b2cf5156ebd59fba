#include "steering/desktop_steering.h"

#include <memory>

#include "demo/live_run.h"
#include "platform/audio/sound_output.h"
#include "steering/demo_viewer.h"
#include "steering/live_play.h"

namespace zv {

RunSteering SteeredOnTheDesktop(ProgramRun start) {
  return [start](SteeringParts& parts, std::string& report) -> std::optional<int> {
    if (parts.live && parts.live->Playback()) {
      // Machine time as watched may stand, race or go back: the sound keeps a clock of its own.
      parts.sound.reset();
      const std::unique_ptr<dos::SoundOutput> output = dos::OpenSoundOutput();
      const ViewerParts viewing{parts.display, parts.playKeys, dos::RealHost::SteadyTime, output.get(),
                                parts.live->RecordDir(), parts.speedPercent};
      return WatchDemo(*parts.live->Playback(), parts.live->PlaybackFolder(), parts.live->Source(), start, viewing,
                       report);
    }
    std::string ghostFault;
    std::optional<Demo> ghost = GhostAsked(parts.program, ghostFault);
    const bool practice = PracticeAsked();
    if (!practice && !ghost) {
      report = ghostFault;
      return std::nullopt;
    }
    // Practice's sound goes back with its moments: a clock of its own, as a watched demo's.
    std::unique_ptr<dos::SoundOutput> output;
    if (practice) {
      parts.sound.reset();
      output = dos::OpenSoundOutput();
    }
    LivePlayParts play{parts.display, parts.playKeys, dos::RealHost::SteadyTime, parts.sound.get(), output.get(),
                       parts.live, parts.commandLine, start, practice, std::move(ghost), nullptr, parts.speedPercent,
                       parts.announcer};
    bool stopped = false;
    const int status = PlayLive(play, report, stopped);
    if (report.empty()) report = ghostFault;
    return status;
  };
}

}  // namespace zv
