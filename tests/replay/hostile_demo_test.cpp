// Demos made to do harm, as a stranger could send them: each is refused or stopped with a
// status and a message naming the fault, at once, without a byte of it reaching the terminal,
// by `zorbsim --replay`, by a runner's playback (ZORB_REPLAY) and by the shared reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo/demo_file.h"
#include "demo/live_run.h"
#include "engine/runner/main_sequence.h"
#include "engine/state.h"
#include "launcher/demo_shelf.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_source.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/screen/presenter.h"
#include "platform/virtual/virtual_sound.h"
#include "startup/program_run.h"
#include "tests/support/case_name.h"
#include "tests/support/child_run.h"
#include "tests/support/clock_ran_out.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

const Demo& Genuine() { return ClockRanOutOnWorldOne(); }

// The genuine demo's text with its key block given as it stands in `keys`.
std::string WithKeys(const std::string& keys) {
  std::string text = DemoText(Genuine());
  const std::size_t at = text.find("\nkeys ");
  const std::size_t end = text.find("\nlog ", at);
  return text.substr(0, at) + "\nkeys " + std::to_string(keys.size()) + "\n" + keys + text.substr(end);
}

std::string Changed(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The genuine log cut to its first `lines` lines: a demo that ends earlier than its run.
std::string LogCutTo(std::size_t lines) {
  Demo demo = Genuine();
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines; ++i) at = demo.log.find('\n', at) + 1;
  demo.log.resize(at);
  return DemoText(demo);
}

constexpr unsigned long long kHour = 3600ull * 1'193'182;

struct Hostile {
  const char* why;
  std::string text;
  int status;             // of zorbsim --replay
  const char* message;    // in what it says
};
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.why; }

std::vector<Hostile> HostileDemos() {
  const std::string duplicate = "file \x1b[2JX 1\nA\n";
  return {
      {"a jump to the end of time after the last key", WithKeys("@700000 Esc\njump 800000 9000000000000000000\n"), 2,
       "machine time 9000000000000000000 is past what its log allows"},
      {"a key ages after an Esc", WithKeys("@700000 Esc\n@9000000000000000 Enter\n"), 2,
       "machine time 9000000000000000 is past what its log allows"},
      {"keys out of order", WithKeys("@900000 a\n@800000 b\n"), 2, "order of time"},
      {"a jump backwards", WithKeys("jump 900000 800000\n"), 2, "a jump must go forward"},
      {"jumps over each other", WithKeys("jump 100000 900000\njump 500000 1000000\n"), 2,
       "a jump begins before the one before it ended"},
      {"keys inside a jump", WithKeys("jump 100000 900000\n@500000 a\n"), 2, "keys inside a jump"},
      {"the line of a bad key is the demo's own", WithKeys("@100 a\n@200 Jumps\n"), 2, "unknown key 'Jumps'"},
      {"a program line that would drive the terminal",
       Changed(DemoText(Genuine()), "program world", "program \x1b]2;PWNED\x07\x1b[?1049h"), 2,
       "unknown program '\\x1B]2;PWNED\\x07\\x1B[?1049h'"},
      {"a file name that would clear the screen",
       Changed(DemoText(Genuine()), "\nkeys ", "\n" + duplicate + duplicate.substr(0, duplicate.size() - 1) + "\nkeys "), 2,
       "file \\x1B[2JX is held twice"},
      {"a log that ends long before its run does", LogCutTo(3), 4, "the demo runs past its own end (frame 1"},
      {"an hour stopped in play, without the hour's ticks in its log", WithKeys("jump 131072 " + std::to_string(kHour) + "\n"), 4,
       "the demo runs past its own end (event "},
  };
}

class HostileDemoTest : public testing::TestWithParam<Hostile> {
 protected:
  GameFolderFixture folder;
};

TEST_P(HostileDemoTest, RefusedOrStoppedWithTheFaultNamed) {
  const Hostile& hostile = GetParam();
  folder.Write("hostile.zvdemo", hostile.text);
  const ChildEnd replay = RunChild(ZV_ZORBSIM, {"--replay", "hostile.zvdemo"}, folder.path());
  EXPECT_EQ(replay.status, hostile.status) << replay.errors;
  EXPECT_NE(replay.errors.find(hostile.message), std::string::npos) << replay.errors;
  EXPECT_EQ(replay.errors.rfind("zorbsim: hostile.zvdemo: ", 0), 0u) << replay.errors;
  EXPECT_FALSE(HoldsControlBytes(replay.errors)) << replay.errors;
  if (hostile.status == 2) {
    // The runner's playback reads it with the same reader, before its display opens.
    const ChildEnd playback = RunChild(ZV_WORLD, {"/ZVR"}, folder.path(), {"ZORB_REPLAY=hostile.zvdemo", "ZORB_RECORD"});
    EXPECT_EQ(playback.status, 2) << playback.errors;
    EXPECT_NE(playback.errors.find(hostile.message), std::string::npos) << playback.errors;
    EXPECT_FALSE(HoldsControlBytes(playback.errors)) << playback.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(Demos, HostileDemoTest, testing::ValuesIn(HostileDemos()), ByWhy());

TEST(HostileDemo, TheGenuineOneReplaysTheSame) {
  GameFolderFixture folder;
  folder.Write("genuine.zvdemo", DemoText(Genuine()));
  const ChildEnd replay = RunChild(ZV_ZORBSIM, {"--replay", "genuine.zvdemo"}, folder.path());
  EXPECT_EQ(replay.status, 0) << replay.errors;
}

// Files that are no demo at all, whatever their name: each reader refuses them by name before
// reading a byte (a FIFO would hang it, /dev/zero and a sparse gigabyte would fill memory). In
// the game's own folder (where zorbsim and the runner are started here) a link is not followed.
struct NotADemo {
  const char* why;
  void (*make)(const fs::path& file);
  const char* fault;
  const char* faultInTheGameFolder;
};
void PrintTo(const NotADemo& c, std::ostream* os) { *os << c.why; }

const NotADemo kNotDemos[] = {
    {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a file (a FIFO", "not a file (a FIFO"},
    {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "not a file (a FIFO, a device",
     "a link, not a file: not followed"},
    {"a sparse gigabyte",
     [](const fs::path& file) {
       std::ofstream(file, std::ios::binary) << "zorbs-voyra-demo 1\n";
       fs::resize_file(file, std::uintmax_t{1} << 30);
     },
     "larger than the 16384 KB a demo may have", "larger than the 16384 KB a demo may have"},
};

class NotADemoTest : public testing::TestWithParam<NotADemo> {
 protected:
  void SetUp() override { GetParam().make(file); }
  GameFolderFixture folder;
  fs::path file = folder.path() / "sent.zvdemo";
};

TEST_P(NotADemoTest, RefusedByNameInEveryReader) {
  const std::string fault = GetParam().fault;
  try {
    ReadDemo(file);
    ADD_FAILURE() << "read";
  } catch (const DemoError& error) {
    EXPECT_EQ(std::string(error.what()).rfind(file.string() + ": ", 0), 0u) << error.what();
    EXPECT_NE(std::string(error.what()).find(fault), std::string::npos) << error.what();
  }
  const std::string inGameFolder = GetParam().faultInTheGameFolder;
  const ChildEnd replay = RunChild(ZV_ZORBSIM, {"--replay", "sent.zvdemo"}, folder.path());
  EXPECT_EQ(replay.status, 2);
  EXPECT_NE(replay.errors.find("sent.zvdemo: " + inGameFolder), std::string::npos) << replay.errors;
  const ChildEnd elsewhere = RunChild(ZV_ZORBSIM, {"--replay", file.string()}, ZV_DATA_DIR);
  EXPECT_EQ(elsewhere.status, 2);
  EXPECT_NE(elsewhere.errors.find("sent.zvdemo: " + fault), std::string::npos) << elsewhere.errors;
  const ChildEnd playback = RunChild(ZV_WORLD, {"/ZVR"}, folder.path(), {"ZORB_REPLAY=sent.zvdemo", "ZORB_RECORD"});
  EXPECT_EQ(playback.status, 2);
  EXPECT_NE(playback.errors.find("sent.zvdemo: " + inGameFolder), std::string::npos) << playback.errors;
  // The launcher's list, whose folder is the game's own.
  EXPECT_EQ(launcher::ReadDemoEntry(file).fault.rfind("sent.zvdemo: " + inGameFolder, 0), 0u) << launcher::ReadDemoEntry(file).fault;
}

INSTANTIATE_TEST_SUITE_P(Files, NotADemoTest, testing::ValuesIn(kNotDemos), ByWhy());

// The real host's clock, run as fast as the machine goes: a playback's time passes at once.
class FastClock : public dos::KeySource, public dos::Presenter {
 public:
  void Pump(dos::KeyBuffer& /*keys*/) override {}
  bool WaitForInput(std::chrono::nanoseconds timeout) override {
    now_ += timeout;
    return false;
  }
  void Present(const dos::TextScreen& /*screen*/) override {}
  std::chrono::nanoseconds Now() const { return now_; }

 private:
  std::chrono::nanoseconds now_{1};
};

TEST(HostileDemoPlayback, ALogThatEndsEarlyStopsThePlaybackPastItsEnd) {
  GameFolderFixture folder;
  folder.Write("short.zvdemo", LogCutTo(3));
  ::setenv("ZORB_REPLAY", (folder.path() / "short.zvdemo").c_str(), 1);
  std::unique_ptr<LiveRun> live = LiveRun::FromEnvironment("world");
  ::unsetenv("ZORB_REPLAY");
  ASSERT_TRUE(live);
  FastClock clock;
  dos::Machine& machine = dos::M();
  machine.screen = dos::TextScreen{};
  dos::RealHost host(machine.screen, clock, clock, [&] { return clock.Now(); });
  live->Begin(host, machine, "/ZVR");
  auto sound = dos::OpenVirtualSound(host, std::nullopt);
  RunEnd end;
  {
    dos::AttachedMachine attached(machine, host, sound->fm(), sound->speaker(), live->observer());
    game = State{};
    end = RunToItsEnd([&] { return RunWorld(live->CommandLine("/ZVR")); });
  }
  EXPECT_EQ(end.status, 1);
  EXPECT_NE(end.report.find("short.zvdemo: the demo runs past its own end (frame 1"), std::string::npos) << end.report;
  EXPECT_LT(game.frameCount, 1200) << "stopped a minute past the demo's end, not at the run's own";
}

}  // namespace
}  // namespace zv::test
