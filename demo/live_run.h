#pragma once
// A runner start recorded as a demo (ZORB_RECORD=DIR) or played back from one
// (ZORB_REPLAY=FILE): what the runner's main() adds to the real machine for either.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "demo/demo_budget.h"
#include "demo/demo_file.h"
#include "demo/demo_recorder.h"
#include "platform/clock/game_speed.h"
#include "platform/machine.h"
#include "platform/real_host.h"

namespace zv {

// A playback stopped by a key from the keyboard (Ctrl+C stays 130).
constexpr int kPlaybackStoppedStatus = 5;

class LiveRun {
 public:
  // From the environment, for a runner (`world` or `finale`); none when neither variable is
  // set. Throws DemoError for a demo that cannot be played.
  static std::unique_ptr<LiveRun> FromEnvironment(std::string_view program);
  ~LiveRun();
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  // Ties the run to the host and the machine's folder; `commandLine` is the runner's argument
  // text. Call before Attach; pass observer() to it.
  void Begin(dos::RealHost& host, dos::Machine& machine, std::string_view commandLine);
  dos::Observer* observer() {
    if (recorder_) return &*recorder_;
    return budget_ ? &*budget_ : nullptr;
  }
  // The argument text to run with: a playback runs with the recorded one.
  std::string CommandLine(std::string_view given) const;
  // A demo to watch (ZORB_REPLAY): the demo, laid out in PlaybackFolder(); `Source()` names it.
  const Demo* Playback() const { return playback_ ? &*playback_ : nullptr; }
  const dos::GameFolder& PlaybackFolder() const { return *playbackFolder_; }
  const std::string& Source() const { return source_; }
  // Where a recording goes (ZORB_RECORD): a run's own, or a watched demo's run taken over.
  const std::optional<std::filesystem::path>& RecordDir() const { return recordDir_; }
  // The recording of a run that is recorded (after Begin), else none.
  DemoRecorder* recorder() { return recorder_ ? &*recorder_ : nullptr; }

  // After the run: a recording that ended normally is written. Returns a report line, or ""
  // (a demo that cannot be written costs the run nothing else).
  std::string Finish(int status, bool stopped, dos::Machine& machine);

 private:
  LiveRun() = default;

  std::string program_;
  std::string source_;
  std::optional<std::filesystem::path> recordDir_;
  std::optional<Demo> playback_;
  std::optional<dos::GameFolder> playbackFolder_;  // in memory
  std::optional<DemoRecorder> recorder_;
  int speedPercent_ = dos::kFullSpeedPercent;  // the host's game speed: a slower run's demo says it was assisted
  std::optional<BudgetObserver> budget_;  // a playback's: it stops once past its demo's end
};

}  // namespace zv
