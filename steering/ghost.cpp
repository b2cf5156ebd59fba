/*
 * Runs a recorded demo headless on the program-wide machine before play begins, so that a race can
 * look up where its player stood. Follower fills the course's cells as frames end and gathers the
 * events as text; once the run is indexed, that text gives the diamond frames.
 */
#include "steering/ghost.h"

#include "demo/demo_recorder.h"
#include "demo/splits.h"
#include "engine/state.h"
#include "platform/audio/steered_sound.h"
#include "platform/machine.h"
#include "steering/demo_host.h"

namespace zv {
namespace {

class Follower : public dos::Observer {
 public:
  explicit Follower(GhostCourse& course) : course_(course) {}
  void FrameEnded(long frame) override {
    if (frame < 0) return;
    // Cells are indexed by frame: frame 5 on an empty course makes six cells, and those not yet
    // reported stay at row 0, column 0.
    if (course_.cells.size() <= static_cast<std::size_t>(frame)) course_.cells.resize(static_cast<std::size_t>(frame) + 1);
    course_.cells[static_cast<std::size_t>(frame)] = {game.playerRow, game.playerCol};
  }
  void Event(long frame, std::string_view text) override { log += std::to_string(frame) + " " + std::string(text) + "\n"; }
  std::string log;

 private:
  GhostCourse& course_;
};

}  // namespace

GhostCourse RunGhost(const Demo& demo, const WatchedRun::Start& start) {
  GhostCourse course;
  dos::Machine& machine = dos::M();
  const dos::GameFolder before = machine.folder;
  // The record's run reads and writes a folder in memory of its own: nothing on disk.
  const dos::GameFolder folder = dos::GameFolder::InMemory();
  LayOutDemo(demo, folder);
  machine.folder = folder;
  {
    dos::DemoHost host(demo.seed, dos::KeyTimeline(demo.keys.timed, demo.keys.jumps, demo.keys.backs));
    dos::SteeredSound sound;
    WatchedRun run(demo, folder, "the record", start, machine, host, sound);
    Follower follower(course);
    run.AlsoTell(&follower);
    // Declared last, so it is destroyed first, while the host, sound and run it refers to still
    // exist.
    dos::AttachedMachine attached(machine, host, sound.fm(), sound.speaker(), &run);
    run.Index();
    course.diamonds = DiamondFrames(follower.log);
  }
  machine.folder = before;
  machine.screen.Restore(dos::TextScreen::Contents{});
  game = State{};
  return course;
}

}  // namespace zv
