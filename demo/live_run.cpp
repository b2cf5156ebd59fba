#include "demo/live_run.h"

#include <cstdlib>

#include "platform/environment/variables.h"
#include "platform/files/own_temporary.h"

namespace zv {
namespace {

const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::unique_ptr<LiveRun> LiveRun::FromEnvironment(std::string_view program) {
  if (program != "world" && program != "finale") return nullptr;
  const char* replay = Environment(dos::kReplayVariable);
  const char* record = Environment(dos::kRecordVariable);
  // What a runner killed while it wrote its demo left behind.
  if (record != nullptr) dos::RemoveLeftBehind(record, kDemoWriteFilePrefix);
  if (replay == nullptr && record == nullptr) return nullptr;
  std::unique_ptr<LiveRun> run(new LiveRun);
  run->program_ = program;
  if (replay != nullptr) {
    // A playback writes nothing: no demo of it, and its files live in a folder in memory.
    Demo demo = ReadDemo(replay);
    if (demo.program != program) {
      throw DemoError(std::string(replay) + ": a demo of " + demo.program + ", not of " + std::string(program));
    }
    run->playbackFolder_ = dos::GameFolder::InMemory();
    LayOutDemo(demo, *run->playbackFolder_);
    run->budget_.emplace(BudgetOf(demo), replay);
    run->playback_ = std::move(demo);
    run->source_ = replay;
  }
  // A playback writes no demo of its own; one taken over by the player is recorded here.
  if (record != nullptr) run->recordDir_ = record;
  return run;
}

LiveRun::~LiveRun() = default;

void LiveRun::Begin(dos::RealHost& host, dos::Machine& machine, std::string_view commandLine) {
  if (playback_) {
    host.PlayBack(playback_->seed, dos::KeyTimeline(playback_->keys.timed, playback_->keys.jumps),
                  kPlaybackStoppedStatus);
    machine.folder = *playbackFolder_;
    return;
  }
  speedPercent_ = host.SpeedPercent();
  recorder_.emplace(program_, host.TimeOfDaySeed(), std::string(commandLine));
  host.Record(&*recorder_);
  machine.folder.Watch(&*recorder_);
}

std::string LiveRun::CommandLine(std::string_view given) const {
  return playback_ ? playback_->switchText : std::string(given);
}

std::string LiveRun::Finish(int status, bool stopped, dos::Machine& machine) {
  machine.folder.Watch(nullptr);
  if (!recorder_ || !recordDir_ || stopped || status != 0) return {};
  try {
    Demo demo = recorder_->Finish(machine.screen);
    if (speedPercent_ < dos::kFullSpeedPercent) demo.assistedSpeed = speedPercent_;
    WriteDemo(*recordDir_, demo);
  } catch (const DemoError& error) {
    return std::string("the game was not recorded: ") + error.what();
  }
  return {};
}

}  // namespace zv
