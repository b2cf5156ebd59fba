// A runner start as the launcher makes it, on the simulator: the launch check, the outcome
// written to TEMP.DAT, and every data file that cannot be used.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "platform/files/game_folder.h"
#include "simulator/simulator.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv {
namespace {

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.CopyFixture("basic"); }

  SimResult Run(const std::string& switchText = "/ZVR", long maxFrames = -1) {
    SimOptions options;
    options.dir = folder.path();
    options.switchText = switchText;
    options.maxFrames = maxFrames;
    options.snapEnd = true;
    options.snapDir = folder.path() / "snaps";
    return Simulate(options);
  }

  test::GameFolderFixture folder;
};

struct SwitchCase {
  const char* why;
  const char* text;
  bool accepted;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LaunchSwitchTest : public RunnerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LaunchSwitchTest, OnlyTheSwitchStartsALevel) {
  auto before = folder.Snapshot();
  SimResult result = Run(GetParam().text, 1);
  if (GetParam().accepted) {
    EXPECT_EQ(result.exitStatus, 3);  // stopped by the frame limit: it was playing
    EXPECT_NE(result.log.find("0 music 1"), std::string::npos);
  } else {
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.log, "");  // no effect, no music: nothing was started
    EXPECT_EQ(folder.Snapshot(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, LaunchSwitchTest,
                         ::testing::Values(SwitchCase{"the switch itself", "/ZVR", true},
                                           SwitchCase{"leading blanks are dropped", " /ZVR", true},
                                           SwitchCase{"a trailing blank is refused", "/ZVR ", false},
                                           SwitchCase{"lower case is refused", "/zvr", false},
                                           SwitchCase{"no switch is refused", "", false},
                                           SwitchCase{"another switch is refused", "/ZVX", false}), zv::test::ByWhy());

TEST_F(RunnerTest, TheClockRunningOutCostsALifeAfterOneMoreFrame) {
  SimResult result = Run();
  ASSERT_EQ(result.exitStatus, 0) << result.error;
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 2 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  // 99 timer events, 18 ticks apart, one frame a tick: the last falls at frame 1782; that
  // frame empties the hearts and the next one ends the loop.
  EXPECT_NE(result.log.find("1782 tick 0\n"), std::string::npos);
  EXPECT_NE(result.log.find("1784 end lost\n1784 sfx 4\n1784 sfx 20\n"), std::string::npos);
  EXPECT_NE(result.log.find("1692 tick 5\n"), std::string::npos);
  // The low-time warning sounds in every frame from then on, also in the two last frames.
  EXPECT_NE(result.log.find("1783 sfx 18\n1784 sfx 18\n1784 end lost"), std::string::npos);
}

TEST_F(RunnerTest, TheScreenAtTheEndShowsTheLevelAndTheStatusLine) {
  SimResult result = Run();
  ASSERT_EQ(result.exitStatus, 0);
  std::string end = folder.Read("snaps/end.txt");
  EXPECT_EQ(end.substr(0, end.find('\n')),
            "  ♥♥♥♥             Score: 0       ó x 5               World: 1       Time: 0    ");
}

TEST_F(RunnerTest, TheFrameLimitStopsWithoutWritingAnything) {
  auto before = folder.Snapshot();
  SimResult result = Run("/ZVR", 50);
  EXPECT_EQ(result.exitStatus, 3);
  auto after = folder.Snapshot();
  after.erase("snaps/end.txt");
  EXPECT_EQ(after, before);
}

TEST_F(RunnerTest, TheFrameLimitStopsBeforeTheNextFramesPacingWait) {
  // Frame 18 would begin at tick 18 with the first timer event: it does not begin, so the
  // event is not served either.
  SimResult result = Run("/ZVR", 18);
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.log, "0 music 1\n");
}

TEST_F(RunnerTest, EveryScriptedKeyReachesTheBufferEvenWhenItRepeats) {
  // Three Lefts in the dialog end on "Yes": a script types its keys, it does not hold them.
  SimOptions options;
  options.dir = folder.path();
  options.keys = ParseKeyScript("5 Esc Left Left Left Enter\n");
  SimResult result = Simulate(options);
  ASSERT_EQ(result.exitStatus, 0) << result.error;
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 0 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
}

struct BadInputCase {
  const char* why;
  const char* file;      // the file to change
  const char* contents;  // its new bytes; nullptr removes it
  const char* named;     // the file the report must name
  const char* fault;     // words the report must hold
};
void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.why; }


class BadInputTest : public RunnerTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, StopsWithAReportAndLeavesEveryFileAsItWas) {
  const BadInputCase& c = GetParam();
  if (c.contents) {
    folder.Write(c.file, c.contents);
  } else {
    std::filesystem::remove(folder.path() / c.file);
  }
  auto before = folder.Snapshot();
  SimResult result = Run();
  EXPECT_EQ(result.exitStatus, 1) << c.why;
  EXPECT_NE(result.error.find(c.named), std::string::npos) << c.why << ": " << result.error;
  EXPECT_NE(result.error.find(c.fault), std::string::npos) << c.why << ": " << result.error;
  EXPECT_EQ(folder.Snapshot(), before) << c.why;
  EXPECT_EQ(result.log, "") << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadInputTest,
    ::testing::Values(
        BadInputCase{"no hand-off file", "TEMP.DAT", nullptr, "TEMP.DAT", "not found"},
        BadInputCase{"a short hand-off file", "TEMP.DAT", "3\r\n1\r\n0\r\n1\r\n", "TEMP.DAT", "ends before field 5"},
        BadInputCase{"a value beyond 16 bits", "TEMP.DAT", "3\r\n1\r\n-40000\r\n1\r\n1\r\n1\r\n1\r\n", "TEMP.DAT", "16-bit"},
        BadInputCase{"no level file", "001LEV.DAT", nullptr, "001LEV.DAT", "not found"},
        BadInputCase{"a short level file", "001LEV.DAT", "1111\r\n1111\r\n", "001LEV.DAT", "ends before field 3"},
        BadInputCase{"no settings", "Settings.CFG", nullptr, "Settings.CFG", "not found"},
        BadInputCase{"short settings", "Settings.CFG", "a\r\nb\r\nON\r\n", "Settings.CFG", "ends before field 4"},
        BadInputCase{"no music file", "TUNE1.MUS", nullptr, "TUNE1.MUS", "not found"},
        BadInputCase{"an empty music file", "TUNE1.MUS", "", "TUNE1.MUS", "ends before field 1"},
        BadInputCase{"no sound effects", "zorb.sfx", nullptr, "zorb.sfx", "not found"},
        BadInputCase{"too few sound effects", "zorb.sfx", "a\r\nb\r\n", "zorb.sfx", "ends before field 3"}), zv::test::ByWhy());

TEST_F(RunnerTest, AMusicFileNameThatLeavesTheFolderIsRefused) {
  std::string level = folder.Read("001LEV.DAT");
  std::size_t at = level.find("TUNE1.MUS");
  ASSERT_NE(at, std::string::npos);
  folder.Write("001LEV.DAT", level.replace(at, 9, "../../etc/passwd"));
  auto before = folder.Snapshot();
  SimResult result = Run();
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.error.find("../../etc/passwd"), std::string::npos) << result.error;
  EXPECT_EQ(folder.Snapshot(), before);
}

// A music name with control bytes in it is refused by a report that still names it, with the
// bytes shown as \xNN: a NUL would end the report before the name, an ESC would drive the
// terminal it is printed on.
TEST_F(RunnerTest, AMusicFileNameWithControlBytesIsRefusedByAReportThatShowsThem) {
  struct NameCase {
    std::string name;
    std::string shown;
  };
  const std::string level = folder.Read("001LEV.DAT");
  const std::size_t at = level.find("TUNE1.MUS");
  ASSERT_NE(at, std::string::npos);
  for (const NameCase& named : {NameCase{std::string("\0TUNE1.MUS", 10), "\\x00TUNE1.MUS"},
                                NameCase{"\x1b[2JTUNE.MUS", "\\x1B[2JTUNE.MUS"}}) {
    std::string changed = level;
    folder.Write("001LEV.DAT", changed.replace(at, 9, named.name));
    auto before = folder.Snapshot();
    SimResult result = Run();
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.error.rfind(named.shown + ": ", 0), 0u) << result.error;
    EXPECT_EQ(folder.Snapshot(), before);
  }
}

// A level file with its fields first plays however much follows them: a reader of fields
// never gets that far, and neither does the runner's memory.
TEST_F(RunnerTest, ALevelWithItsFieldsFirstPlaysHoweverLargeTheRestIs) {
  folder.Write("001LEV.DAT", folder.Read("001LEV.DAT") + "junk after the fields\r\n");
  ASSERT_EQ(::truncate((folder.path() / "001LEV.DAT").c_str(), 64LL << 30), 0) << "a sparse 64 GB file";
  SimResult result = Run("/ZVR", 1);
  EXPECT_EQ(result.exitStatus, 3) << result.error;  // stopped by the frame limit: it was playing
}

struct SpecialFileCase {
  const char* why;
  const char* file;
  std::function<void(const std::filesystem::path&)> make;
  const char* fault;
};
void PrintTo(const SpecialFileCase& c, std::ostream* os) { *os << c.why; }

class SpecialFileTest : public RunnerTest, public ::testing::WithParamInterface<SpecialFileCase> {};

TEST_P(SpecialFileTest, IsRefusedNamingTheFileWithoutWaitingOnIt) {
  const SpecialFileCase& c = GetParam();
  const std::filesystem::path path = folder.path() / c.file;
  std::filesystem::remove(path);
  c.make(path);
  auto before = folder.Snapshot();
  auto run = std::async(std::launch::async, [&] { return Run(); });
  if (run.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));  // let the reader go
    run.wait();
    FAIL() << c.why << ": the runner waited on the file";
  }
  SimResult result = run.get();
  EXPECT_EQ(result.exitStatus, 1) << c.why;
  EXPECT_NE(result.error.find(c.file), std::string::npos) << c.why << ": " << result.error;
  EXPECT_NE(result.error.find(c.fault), std::string::npos) << c.why << ": " << result.error;
  EXPECT_EQ(folder.Snapshot(), before) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFileTest,
    ::testing::Values(
        SpecialFileCase{"a FIFO for a level", "001LEV.DAT",
                        [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "FIFO"},
        SpecialFileCase{"a link to a device", "TEMP.DAT",
                        [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, "device"},
        SpecialFileCase{"a folder for the settings", "Settings.CFG",
                        [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "folder"},
        SpecialFileCase{"music whose line never ends", "TUNE1.MUS",
                        [](const std::filesystem::path& p) {
                          std::ofstream(p) << std::string(dos::kDataFileReadLimit + 10, 'C');
                        },
                        "goes on past the first"}), zv::test::ByWhy());

}  // namespace
}  // namespace zv
