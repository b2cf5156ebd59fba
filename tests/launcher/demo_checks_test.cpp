// Checks of demos behind the menus, through stand-ins for zorbsim: each verdict from how the
// check ended, nothing waited for, a check that runs on stopped at the time limit, and every
// check stopped (with what it started) once no one waits for it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "launcher/demo_checks.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

using namespace zv::launcher;
namespace fs = std::filesystem;

// Runs DemoChecks on small shell scripts written as zorbsim into a temporary folder, so that a
// test chooses how a check ends. A test writes the script, asks for a demo to be checked and polls
// until the results are in. Scripts that run on leave a process number in pid.txt, through which
// the test later sees whether the process is really gone.
class Checks : public testing::Test {
 protected:
  // The script needs the execute permission to be started as a program. The demo's content is
  // never parsed by these scripts; its six bytes matter only for the size checked later.
  void Zorbsim(const std::string& body) {
    folder.Write("zorbsim", "#!/bin/sh\n" + body);
    fs::permissions(folder.path() / "zorbsim", fs::perms::owner_all);
    folder.Write("a.zvdemo", "a demo");
  }
  // Polls until the checks are done, as a screen does between keys.
  std::vector<CheckResult> Drain(DemoChecks& checks) {
    std::vector<CheckResult> all;
    while (checks.Busy()) {
      for (CheckResult& result : checks.Poll()) all.push_back(result);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return all;
  }
  // The number a stand-in wrote into pid.txt once it runs, or 0.
  pid_t StartedPid() {
    // Waits at most 2000 times 5 ms, about ten seconds, so a script that never starts fails the
    // test rather than hanging it.
    for (int i = 0; i < 2000 && !folder.Exists("pid.txt"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return folder.Exists("pid.txt") ? static_cast<pid_t>(std::stol(folder.Read("pid.txt"))) : 0;
  }
  // Running still: not gone, and not ended waiting to be reaped (by whoever took it over).
  static bool Alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The state letter follows the program name, which stands in parentheses and may contain some
    // itself, hence the search from the end. In "123 (sleep) S" the last parenthesis is at 10 and
    // the letter at 12; Z marks a process that has ended but is not yet reaped.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
  }

  GameFolderFixture folder;
};

// A script body, and the verdict and report that its way of ending must lead to.
struct Ending {
  const char* why;
  const char* body;
  Verdict verdict;
  const char* report;
};
void PrintTo(const Ending& c, std::ostream* os) { *os << c.why; }

class CheckEndings : public Checks, public testing::WithParamInterface<Ending> {};

TEST_P(CheckEndings, GiveTheirVerdict) {
  Zorbsim(GetParam().body);
  DemoChecks checks(folder.path());
  checks.Ask(folder.path() / "a.zvdemo", IdentityOf(folder.path() / "a.zvdemo"));
  const std::vector<CheckResult> results = Drain(checks);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].verdict, GetParam().verdict);
  EXPECT_EQ(results[0].report, GetParam().report);
  EXPECT_EQ(results[0].demo.name, "a.zvdemo");
  EXPECT_EQ(results[0].demo.size, 6u);
}

// The scripts get the demo's path as their second argument and put it in the message as "zorbsim:
// path: reason", of which only the reason may remain. The crash case ends by a signal instead of
// an exit status.
INSTANTIATE_TEST_SUITE_P(
    Statuses, CheckEndings,
    testing::Values(Ending{"the same run", "exit 0\n", Verdict::kSame, ""},
                    Ending{"a replay that differs names the first difference, without zorbsim's name and the path",
                           "echo \"zorbsim: $2: the replay differs, first at event log line 3\" >&2\nexit 4\n", Verdict::kDiffers,
                           "the replay differs, first at event log line 3"},
                    Ending{"a demo zorbsim refuses", "echo \"zorbsim: $2: not a demo\" >&2\nexit 2\n", Verdict::kRefused, "not a demo"},
                    Ending{"a check that crashed", "kill -SEGV $$\n", Verdict::kFailed, ""}),
    ByWhy());

TEST_F(Checks, ACheckThatRunsOnIsStoppedAtTheTimeLimitWithWhatItStarted) {
  // The script starts a sleep in the background, notes its number and waits, so the process
  // watched is a grandchild of the test. Stopping the script alone would leave it running.
  Zorbsim("sleep 1000 &\necho $! > pid.txt\nwait\n");
  DemoChecks checks(folder.path(), std::chrono::milliseconds(300));
  checks.Ask(folder.path() / "a.zvdemo", IdentityOf(folder.path() / "a.zvdemo"));
  EXPECT_TRUE(checks.Poll().empty()) << "nothing waits for it";
  const pid_t sleeper = StartedPid();
  ASSERT_GT(sleeper, 0);
  const std::vector<CheckResult> results = Drain(checks);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].verdict, Verdict::kTooLong);
  EXPECT_EQ(VerdictMark(results[0].verdict), "too long");
  // The sleeper is not the test's own child and may take a moment to disappear, so it gets up to a
  // second.
  for (int i = 0; i < 200 && Alive(sleeper); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(Alive(sleeper)) << "its process group went with it";
}

TEST_F(Checks, ChecksNoOneWaitsForAreStopped) {
  Zorbsim("echo $$ > pid.txt\nwhile :; do :; done\n");  // a check that spins
  pid_t spinning = 0;
  {
    DemoChecks checks(folder.path());
    checks.Ask(folder.path() / "a.zvdemo", IdentityOf(folder.path() / "a.zvdemo"));
    // The same demo asked for twice counts as two checks, which Left() confirms below: one is
    // spinning and neither has finished.
    checks.Ask(folder.path() / "a.zvdemo", IdentityOf(folder.path() / "a.zvdemo"));
    checks.Poll();
    spinning = StartedPid();
    ASSERT_GT(spinning, 0);
    EXPECT_EQ(checks.Left(), 2u);
  }
  // No grace period here: the script is gone as soon as the destructor at the end of the block
  // returns.
  EXPECT_FALSE(Alive(spinning)) << "stopped and reaped as the checks went";
}

TEST_F(Checks, WithoutZorbsimNothingIsChecked) {
  DemoChecks checks(folder.path());
  folder.Write("a.zvdemo", "a demo");
  checks.Ask(folder.path() / "a.zvdemo", IdentityOf(folder.path() / "a.zvdemo"));
  const std::vector<CheckResult> results = Drain(checks);
  // A check that cannot run still yields a result, so whoever asked gets an answer and the polling
  // ends.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].verdict, Verdict::kNotChecked);
  EXPECT_EQ(VerdictMark(results[0].verdict), "") << "not marked as failing";
}

}  // namespace
}  // namespace zv::test
