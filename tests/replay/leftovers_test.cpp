// What a program killed midway leaves in the temporary folder (TMPDIR) or a recording folder is
// removed by the next start of the same program; only a process that is gone leaves anything,
// only that user's, never through a link. A replay and a playback leave nothing anywhere: their
// game folder lives in memory, so nothing is made on disk for them, even when they are stopped.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo/demo_file.h"
#include "launcher/child_program.h"
#include "simulator/simulator.h"
#include "tests/support/child_run.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// No process has a number this high (pid_max is at most 2^22).
constexpr const char* kGonePid = "99999999";

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Leftovers : public testing::Test {
 protected:
  // In `dir`, for `prefix`: a killed process's folder and file (to go), a running process's
  // (this test's), a name of another shape, and a link of the right shape to a folder outside
  // (all to stay, the outside folder untouched).
  void Plant(const fs::path& dir, const std::string& prefix) {
    fs::create_directories(dir / (prefix + "-" + kGonePid + "-abcdef") / "inside");
    fs::create_directories(folder.path() / "outside");
    folder.Write("outside/keep.zvdemo", "kept");
    std::ofstream(dir / (prefix + "-" + kGonePid + "-ghijkl")) << "left";
    fs::create_directories(dir / (prefix + "-" + std::to_string(::getpid()) + "-mnopqr"));
    std::ofstream(dir / (prefix + "-notes")) << "not ours";
    fs::create_directory_symlink(folder.path() / "outside", dir / (prefix + "-" + kGonePid + "-linked"));
  }
  std::vector<std::string> Kept(const std::string& prefix) const {
    std::vector<std::string> names = {prefix + "-" + kGonePid + "-linked", prefix + "-" + std::to_string(::getpid()) + "-mnopqr",
                                      prefix + "-notes"};
    std::sort(names.begin(), names.end());
    return names;
  }
  void ExpectOutsideUntouched() {
    EXPECT_EQ(folder.Read("outside/keep.zvdemo"), "kept");
  }

  GameFolderFixture folder;
  fs::path temporaries = [this] {
    fs::create_directories(folder.path() / "tmp");
    return folder.path() / "tmp";
  }();
  std::string tmpdir = "TMPDIR=" + temporaries.string();
};

// Watches folders for anything made, written or removed in them.
class DiskWatch {
 public:
  explicit DiskWatch(const std::vector<fs::path>& dirs) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    for (const fs::path& dir : dirs) ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MODIFY | IN_DELETE | IN_MOVED_TO);
  }
  ~DiskWatch() { ::close(fd_); }
  // The names touched so far.
  std::vector<std::string> Touched() const {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        names.push_back(event->len > 0 ? event->name : "?");
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_;
};

// A demo of world 1 played from its start to a clock run out, as the archive keeps one.
Demo OutOfTimeDemo() {
  Demo demo;
  demo.program = "world";
  demo.switchText = "/ZVR";
  demo.recorded = "2026-12-18 22:00:00";
  for (const auto& [name, bytes] : ShippedDataFiles()) demo.files.push_back({name, bytes});
  demo.files.push_back({"TEMP.DAT", " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"});
  return demo;
}

TEST_F(Leftovers, AReplayMakesNothingOnDisk) {
  folder.Write("any.zvdemo", DemoText(OutOfTimeDemo()));
  const DiskWatch watch({temporaries, folder.path()});
  // Whether it replays the same does not matter here: the run is the whole level.
  const ChildEnd replay = RunChild(ZV_ZORBSIM, {"--replay", "any.zvdemo"}, folder.path(), {tmpdir});
  EXPECT_TRUE(replay.status == 0 || replay.status == 4) << replay.errors;
  EXPECT_EQ(watch.Touched(), std::vector<std::string>{});
}

TEST_F(Leftovers, APlaybackMakesNothingOnDisk) {
  folder.Write("any.zvdemo", DemoText(OutOfTimeDemo()));
  const DiskWatch watch({temporaries, folder.path()});
  // The demo is laid out before the display opens; here the display cannot open.
  RunChild(ZV_WORLD, {"/ZVR"}, folder.path(), {tmpdir, "ZORB_REPLAY=any.zvdemo", "ZORB_RECORD", "TERM=dumb", "ZORB_DISPLAY=terminal"});
  EXPECT_EQ(watch.Touched(), std::vector<std::string>{});
}

TEST_F(Leftovers, LeftoversOfOlderReplaysAreLeftAlone) {
  Plant(temporaries, "zorbsim-replay");
  const std::vector<std::string> planted = Names(temporaries);
  const ChildEnd replay = RunChild(ZV_ZORBSIM, {"--replay", "missing.zvdemo"}, folder.path(), {tmpdir});
  EXPECT_EQ(replay.status, 2) << replay.errors;
  EXPECT_EQ(Names(temporaries), planted) << "a replay does not look into TMPDIR at all";
  ExpectOutsideUntouched();
}

TEST_F(Leftovers, ADemoHalfWrittenByAKilledRunnerIsClearedByTheNextRecording) {
  const fs::path record = folder.path() / "record";
  fs::create_directories(record);
  Plant(record, ".zvdemo");
  // A recording runner that cannot open its display ends at once, its start's clearing done.
  RunChild(ZV_WORLD, {"/ZVR"}, folder.path(), {tmpdir, "ZORB_RECORD=" + record.string(), "ZORB_REPLAY", "TERM=dumb", "ZORB_DISPLAY=terminal"});
  EXPECT_EQ(Names(record), Kept(".zvdemo"));
  ExpectOutsideUntouched();
}

TEST_F(Leftovers, AKilledLaunchersReportsAreClearedByTheNextLauncher) {
  Plant(temporaries, "zorb-report");
  const char* old = std::getenv("TMPDIR");
  const std::string kept = old ? old : "";
  ::setenv("TMPDIR", temporaries.c_str(), 1);
  { launcher::ChildProcessRunner next; }
  old ? ::setenv("TMPDIR", kept.c_str(), 1) : ::unsetenv("TMPDIR");
  EXPECT_EQ(Names(temporaries), Kept("zorb-report"));
  ExpectOutsideUntouched();
}

// Waits until the file watched by `watch` has been read and closed; false after 20 s.
bool AwaitRead(int watch) {
  pollfd ready{watch, POLLIN, 0};
  if (::poll(&ready, 1, 20'000) != 1) return false;
  alignas(inotify_event) char buffer[4096];
  return ::read(watch, buffer, sizeof buffer) > 0;
}

TEST_F(Leftovers, ZorbsimStoppedBySigtermEndsByTheSignalLeavingNothing) {
  // A level paused for a month, the music on: a replay long enough to be caught midway.
  Demo demo = OutOfTimeDemo();
  demo.keys = ReadKeyScript("@700000 Esc\n@3000000000000 Enter\n");
  for (int line = 0; line < 250'000; ++line) demo.log += "11 music 1\n";
  folder.Write("paused.zvdemo", DemoText(demo));

  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ::inotify_add_watch(watch, (folder.path() / "paused.zvdemo").c_str(), IN_CLOSE_NOWRITE);
  const DiskWatch disk({temporaries, folder.path()});
  Child replay(ZV_ZORBSIM, {"--replay", "paused.zvdemo"}, folder.path(), {tmpdir});
  const bool read = AwaitRead(watch);  // the demo read: the replay is under way
  ::close(watch);
  ASSERT_TRUE(read) << "the demo was never read";
  replay.Signal(SIGSTOP);
  int status = 0;
  if (::waitpid(replay.pid(), &status, WUNTRACED) != replay.pid() || !WIFSTOPPED(status)) {
    GTEST_SKIP() << "the replay ended before it could be stopped";
  }
  replay.Signal(SIGTERM);
  replay.Signal(SIGCONT);
  EXPECT_EQ(replay.Wait(), 128 + SIGTERM) << replay.Errors();
  EXPECT_EQ(disk.Touched(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zv::test
