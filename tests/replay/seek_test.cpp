// Seeking in a demo is exact: the screen after any seek, step or jump is the one `zorbsim
// --snap` writes for that frame, and the run played on from there ends as the demo does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "demo/demo_recorder.h"
#include "engine/runner/main_sequence.h"
#include "finale/finale.h"
#include "platform/audio/steered_sound.h"
#include "platform/machine.h"
#include "platform/screen/screen_dump.h"
#include "simulator/simulator.h"
#include "steering/demo_host.h"
#include "steering/watched_run.h"
#include "tests/support/case_name.h"
#include "tests/support/child_run.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

const fs::path kDemos = ZV_DEMOS_DIR;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  return lines;
}

// The screens `zorbsim --replay DEMO --snap N` writes, for each N asked.
std::map<long, std::string> SnapsOf(const Demo& demo, const std::set<long>& frames) {
  GameFolderFixture folder, snaps;
  SimOptions options;
  options.dir = folder.path();
  options.snapDir = snaps.path();
  options.snaps = frames;
  LayOutDemo(demo, folder.path());
  options.finale = demo.program == "finale";
  options.seed = demo.seed;
  options.switchText = demo.switchText;
  options.timedKeys = demo.keys.timed;
  options.jumps = demo.keys.jumps;
  EXPECT_EQ(Simulate(options).exitStatus, 0);
  std::map<long, std::string> shown;
  for (long frame : frames) shown[frame] = ReadAll(snaps.path() / ("frame-" + std::to_string(frame) + ".txt"));
  return shown;
}

// A demo's run on the machine, to be sought in; its events are kept.
class SoughtRun : public WatchedRun {
 public:
  SoughtRun(const Demo& demo, const fs::path& folder, dos::DemoHost& host, dos::SteeredSound& sound)
      : WatchedRun(demo, dos::GameFolder(folder), "demo", demo.program == "finale" ? Start(RunFinale) : Start(RunWorld), dos::M(), host,
                   sound) {}
  void Event(long frame, std::string_view text) override {
    WatchedRun::Event(frame, text);
    events.push_back(std::to_string(frame) + " " + std::string(text) + "\n");
  }
  std::vector<std::string> events;
};

// `demo` on the machine in a folder of its own, run through once headless: ready to seek in.
struct SoughtDemo {
  explicit SoughtDemo(const Demo& demo)
      : machine(Cleared(dos::M(), folder)),
        host(demo.seed, dos::KeyTimeline(demo.keys.timed, demo.keys.jumps, demo.keys.backs)),
        run(demo, folder.path(), host, sound),
        attached(machine, host, sound.fm(), sound.speaker(), &run) {
    EXPECT_EQ(run.Index().status, 0);
  }
  static dos::Machine& Cleared(dos::Machine& machine, const GameFolderFixture& folder) {
    machine.screen = dos::TextScreen{};
    machine.folder = dos::GameFolder(folder.path());
    return machine;
  }

  GameFolderFixture folder;
  dos::Machine& machine;
  dos::DemoHost host;
  dos::SteeredSound sound;
  SoughtRun run;
  dos::AttachedMachine attached;
};

struct SeekCase {
  const char* why;
  const char* demo;
  std::vector<long> seeks;  // frame ends, one after another
};
void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.why; }

class Seek : public testing::TestWithParam<SeekCase> {};

TEST_P(Seek, ShowsTheFrameZorbsimSnapsAndPlaysOnToTheDemosEnd) {
  const SeekCase& c = GetParam();
  const Demo demo = ReadDemo(kDemos / c.demo);
  const std::map<long, std::string> snaps = SnapsOf(demo, std::set<long>(c.seeks.begin(), c.seeks.end()));

  SoughtDemo sought(demo);
  SoughtRun& run = sought.run;
  const dos::Machine& machine = sought.machine;
  ASSERT_FALSE(HasFailure()) << "the run through";

  std::size_t next = 1;
  std::size_t eventsAtLastSeek = 0;
  std::size_t logLinesAtLastSeek = 0;
  run.arrived = [&] {
    const long frame = c.seeks[next - 1];
    EXPECT_EQ(run.played() - 1, frame);
    EXPECT_EQ(dos::ScreenDump(machine.screen), snaps.at(frame)) << "after the seek to frame " << frame;
    eventsAtLastSeek = run.events.size();
    logLinesAtLastSeek = run.logLines();
    if (next < c.seeks.size()) run.SeekTo(c.seeks[next++]);
  };
  const WatchedRun::Ending end = run.Play(c.seeks.front());
  EXPECT_EQ(end.status, 0) << end.report;
  EXPECT_EQ(next, c.seeks.size()) << "every seek got there";
  // Played on from the last seek, the run logs what the demo logged from there, and leaves
  // its TEMP.DAT.
  const std::vector<std::string> recorded = LinesOf(demo.log);
  ASSERT_LE(logLinesAtLastSeek, recorded.size());
  EXPECT_EQ(std::vector<std::string>(run.events.begin() + static_cast<long>(eventsAtLastSeek), run.events.end()),
            std::vector<std::string>(recorded.begin() + static_cast<long>(logLinesAtLastSeek), recorded.end()));
  EXPECT_EQ(sought.folder.Read("TEMP.DAT"), demo.handOff.value_or(""));
}

// The frames are read off the demos' logs: world 1's bomb flies in frame 133 (its explosion
// steps), world 3's pause dialog is open in frame 40, the timer's first tick comes in frame 18.
const SeekCase kSeeks[] = {
    {"forward from the start", "terminal-game-world01-won.zvdemo", {100}},
    {"forward then back", "terminal-game-world01-won.zvdemo", {140, 20, 21, 19}},
    {"stepped frame by frame", "terminal-game-world01-won.zvdemo", {30, 31, 32, 33, 32, 31}},
    {"across a bombs flight", "terminal-game-world01-won.zvdemo", {132, 133, 134, 132, 150}},
    {"in the pause dialog", "terminal-world03-quit.zvdemo", {39, 40, 38, 40}},
    {"past the timers tick", "terminal-world01-out-of-time.zvdemo", {17, 18, 19, 35, 36, 37, 17}},
    {"the last frame", "terminal-world01-out-of-time.zvdemo", {1783, 0, 1783}},
    {"the last frame of a level lost", "terminal-world07-lost.zvdemo", {232, 231, 5}},
    {"on the last world with its boss", "terminal-game-world10-won.zvdemo", {60, 10, 61}},
    {"an older recording with stalls", "terminal-world01-stalled-out-of-time.zvdemo", {900, 300, 1500}},
    {"a game played in the window", "window-world08-won.zvdemo", {200, 50}},
    {"a game played in the page", "page-world03-quit.zvdemo", {30, 10}},
};
INSTANTIATE_TEST_SUITE_P(ArchiveDemos, Seek, testing::ValuesIn(kSeeks), ByWhy());

// Every frame of every demo of the archive, sought from the last to the first: each from the
// moment before it, none from a frame played just before.
struct ArchiveDemo {
  std::string name;
  fs::path path;
};
void PrintTo(const ArchiveDemo& c, std::ostream* os) { *os << c.name; }

std::vector<ArchiveDemo> ArchiveDemos() {
  std::vector<ArchiveDemo> demos;
  for (const fs::directory_entry& entry : fs::directory_iterator(kDemos)) {
    if (entry.path().extension() != ".zvdemo") continue;
    std::string name;
    for (char c : entry.path().stem().string()) {
      if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    demos.push_back({name, entry.path()});
  }
  std::sort(demos.begin(), demos.end(), [](const ArchiveDemo& a, const ArchiveDemo& b) { return a.name < b.name; });
  return demos;
}

class EveryFrame : public testing::TestWithParam<ArchiveDemo> {};

TEST_P(EveryFrame, SoughtFromTheLastToTheFirstShowsWhatZorbsimSnaps) {
  const Demo demo = ReadDemo(GetParam().path);
  const long last = Summarize(demo).frames - 1;  // the log's end line counts the frames played
  std::set<long> frames;
  for (long frame = 0; frame <= last; ++frame) frames.insert(frame);
  const std::map<long, std::string> snaps = SnapsOf(demo, frames);

  SoughtDemo sought(demo);
  SoughtRun& run = sought.run;
  const dos::Machine& machine = sought.machine;
  ASSERT_FALSE(HasFailure()) << "the run through";
  ASSERT_EQ(static_cast<long>(run.frameEnds().size()) - 1, last);
  long at = last;
  long wrong = 0;
  run.arrived = [&] {
    if (dos::ScreenDump(machine.screen) != snaps.at(at)) ++wrong;
    if (at > 0) run.SeekTo(--at);
  };
  EXPECT_EQ(run.Play(last).status, 0);
  EXPECT_EQ(at, 0);
  EXPECT_EQ(wrong, 0) << "frames whose screen differs from zorbsim's --snap";
}

INSTANTIATE_TEST_SUITE_P(Archive, EveryFrame, testing::ValuesIn(ArchiveDemos()), ByName());

// zorbsim's own --seek writes the screen --snap writes for the frame, and ends with 0.
TEST(ZorbsimSeek, WritesTheFramesScreenAsSnapEnd) {
  GameFolderFixture snaps, sought;
  const fs::path demo = kDemos / "terminal-game-world01-won.zvdemo";
  const ChildEnd snapped = RunChild(ZV_ZORBSIM, {"--replay", demo.string(), "--snap", "133", "--snap-dir", snaps.path().string()}, ".");
  ASSERT_EQ(snapped.status, 0) << snapped.errors;
  const ChildEnd seek = RunChild(ZV_ZORBSIM, {"--replay", demo.string(), "--seek", "133", "--snap-dir", sought.path().string()}, ".");
  ASSERT_EQ(seek.status, 0) << seek.errors;
  EXPECT_EQ(sought.Read("end.txt"), snaps.Read("frame-133.txt"));
}

TEST(ZorbsimSeek, AFramePastTheDemosLastIsRefusedByIt) {
  const ChildEnd seek = RunChild(ZV_ZORBSIM, {"--replay", (kDemos / "terminal-world03-quit.zvdemo").string(), "--seek", "41"}, ".");
  EXPECT_EQ(seek.status, 2);
  EXPECT_NE(seek.errors.find("frame 41 is past the demo's last frame (40)"), std::string::npos) << seek.errors;
}

TEST(ZorbsimSeek, NeedsADemo) {
  const ChildEnd seek = RunChild(ZV_ZORBSIM, {"--seek", "4"}, ".");
  EXPECT_EQ(seek.status, 2);
  EXPECT_NE(seek.errors.find("--seek goes to a frame of a demo"), std::string::npos) << seek.errors;
}

}  // namespace
}  // namespace zv::test
