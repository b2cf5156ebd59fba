// What a program killed midway leaves in the temporary folder (TMPDIR) or a recording folder is
// removed by the next start of the same program; only a process that is gone leaves anything,
// only that user's, never through a link; and zorbsim cleans up after itself on SIGTERM.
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

TEST_F(Leftovers, AReplayKilledMidwayIsClearedByTheNextReplay) {
  Plant(temporaries, "zorbsim-replay");
  // Any replay in a temporary folder: here one whose demo is missing.
  const ChildEnd replay = RunChild(ZV_ZORBSIM, {"--replay", "missing.zvdemo"}, folder.path(), {tmpdir});
  EXPECT_EQ(replay.status, 2) << replay.errors;
  EXPECT_EQ(Names(temporaries), Kept("zorbsim-replay"));
  ExpectOutsideUntouched();
}

TEST_F(Leftovers, APlaybackKilledMidwayIsClearedByTheNextRunner) {
  Plant(temporaries, "zorb-playback");
  // Any start of a runner: here one whose demo is refused before its display opens.
  const ChildEnd world = RunChild(ZV_WORLD, {"/ZVR"}, folder.path(), {tmpdir, "ZORB_REPLAY=missing.zvdemo", "ZORB_RECORD"});
  EXPECT_EQ(world.status, 2) << world.errors;
  EXPECT_EQ(Names(temporaries), Kept("zorb-playback"));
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

// Waits for something to be made in `dir`; its name, or "" after 20 s.
std::string AwaitCreated(int watch) {
  pollfd ready{watch, POLLIN, 0};
  if (::poll(&ready, 1, 20'000) != 1) return "";
  alignas(inotify_event) char buffer[4096];
  const ssize_t got = ::read(watch, buffer, sizeof buffer);
  if (got <= 0) return "";
  return reinterpret_cast<inotify_event*>(buffer)->name;
}

TEST_F(Leftovers, ZorbsimStoppedBySigtermRemovesItsFolderAndEndsByTheSignal) {
  // A level paused for a month, the music on: a replay long enough to be caught midway.
  Demo demo;
  demo.program = "world";
  demo.switchText = "/ZVR";
  demo.recorded = "2026-12-18 22:00:00";
  for (const auto& [name, bytes] : ShippedDataFiles()) demo.files.push_back({name, bytes});
  demo.files.push_back({"TEMP.DAT", " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"});
  demo.keys = ReadKeyScript("@700000 Esc\n@3000000000000 Enter\n");
  for (int line = 0; line < 250'000; ++line) demo.log += "11 music 1\n";
  folder.Write("paused.zvdemo", DemoText(demo));

  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ::inotify_add_watch(watch, temporaries.c_str(), IN_CREATE);
  Child replay(ZV_ZORBSIM, {"--replay", "paused.zvdemo"}, folder.path(), {tmpdir});
  const std::string made = AwaitCreated(watch);
  ::close(watch);
  EXPECT_EQ(made.rfind("zorbsim-replay-" + std::to_string(replay.pid()) + "-", 0), 0u) << made << ": in TMPDIR";
  replay.Signal(SIGSTOP);
  int status = 0;
  if (::waitpid(replay.pid(), &status, WUNTRACED) != replay.pid() || !WIFSTOPPED(status)) {
    GTEST_SKIP() << "the replay ended before it could be stopped";
  }
  replay.Signal(SIGTERM);
  replay.Signal(SIGCONT);
  EXPECT_EQ(replay.Wait(), 128 + SIGTERM) << replay.Errors();
  EXPECT_TRUE(Names(temporaries).empty());
}

}  // namespace
}  // namespace zv::test
