#include "programs/desktop_watch.h"

#include <memory>

#include "platform/audio/sound_output.h"
#include "programs/demo_viewer.h"
#include "programs/live_run.h"

namespace zv {

DemoWatch WatchOnTheDesktop(ProgramRun start) {
  return [start](LiveRun& live, dos::Display& display, dos::KeySource& playKeys, std::string& report) {
    // Machine time as watched may stand, race or go back: the sound keeps a clock of its own.
    const std::unique_ptr<dos::SoundOutput> output = dos::OpenSoundOutput();
    const ViewerParts parts{display, playKeys, dos::RealHost::SteadyTime, output.get(), live.RecordDir()};
    return WatchDemo(*live.Playback(), live.PlaybackFolder(), live.Source(), start, parts, report);
  };
}

}  // namespace zv
