/*
 * Plays a demo through once to learn its frame ends, then plays again to the wanted one and writes
 * the screen there. Both passes use one WatchedRun on the shared machine, which must be set up and
 * attached before the first. Arrival is signalled by an exception that unwinds the second pass.
 */
#include "simulator/demo_seek.h"

#include <filesystem>
#include <optional>

#include "demo/demo_recorder.h"
#include "engine/runner/main_sequence.h"
#include "finale/finale.h"
#include "platform/audio/steered_sound.h"
#include "platform/machine.h"
#include "simulator/replay.h"
#include "steering/demo_host.h"
#include "steering/watched_run.h"

namespace zv {
namespace {

// The seek has got there: the run goes no further.
struct Arrived {};

}  // namespace

int SeekInDemoFile(const std::string& file, long frame, const SimOptions& options, bool dirGiven, std::string& report) {
  // The demo's files in a game folder in memory, as a replay's, or laid out in DIR when given.
  Demo demo;
  const dos::GameFolder folder = dirGiven ? dos::GameFolder(options.dir) : dos::GameFolder::InMemory();
  try {
    demo = ReadDemo(file);
    LayOutDemo(demo, folder);
  } catch (const std::exception& error) {
    report = error.what();
    return dos::kCannotStartStatus;
  }
  dos::Machine& machine = dos::M();
  machine.screen = dos::TextScreen{};
  machine.folder = folder;
  dos::DemoHost host(demo.seed, dos::KeyTimeline(demo.keys.timed, demo.keys.jumps, demo.keys.backs));
  dos::SteeredSound sound;
  const WatchedRun::Start start = demo.program == "finale" ? WatchedRun::Start(RunFinale) : WatchedRun::Start(RunWorld);
  WatchedRun run(demo, folder, file, start, machine, host, sound);
  dos::AttachedMachine attached(machine, host, sound.fm(), sound.speaker(), &run);
  // The full pass comes first because frameEnds is read from it below, to check the wanted frame.
  const WatchedRun::Ending indexed = run.Index();
  if (indexed.status != 0) {
    report = indexed.report.empty() ? file + ": the demo's run ended with status " + std::to_string(indexed.status)
                                    : indexed.report;
    return kReplayDiffersStatus;
  }
  // Frames count from 0: 100 frame ends make 99 the last. With none this is -1, and even frame 0
  // is refused.
  const long last = static_cast<long>(run.frameEnds().size()) - 1;
  if (frame > last) {
    report = file + ": frame " + std::to_string(frame) + " is past the demo's last frame (" + std::to_string(last) + ")";
    return dos::kCannotStartStatus;
  }
  // Set only after the indexing pass, so the throw can end no pass but the seek.
  run.arrived = [&] { throw Arrived{}; };
  try {
    run.Play(frame);
  } catch (const Arrived&) {
    // The machine's screen still stands as it did on arrival, and WriteSnapshot reads it from
    // there.
    WriteSnapshot(options, "end");
    return 0;
  }
  report = file + ": the seek never reached frame " + std::to_string(frame);
  return kReplayDiffersStatus;
}

}  // namespace zv
