/*
 * Runs zorbsim over queued demos, one child at a time, and turns the way each ended into a
 * verdict. Ask and AskFirst just queue; Poll does the work, first collecting a check that has
 * ended or overrun its limit, then starting the next one. What is remembered about the running
 * check is set when it starts and used when it ends. CheckDemoNow drives the same Poll in a loop
 * with a queue of one.
 */
#include "launcher/demo_checks.h"

#include <thread>

#include "launcher/demo_verdicts.h"
#include "platform/environment/variables.h"
#include "platform/host.h"
#include "simulator/replay.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

// How often CheckDemoNow looks whether its check has ended.
constexpr std::chrono::milliseconds kNowPollPeriod{10};

// What zorbsim said of the demo at `demo`, without the "zorbsim: PATH: " it begins with.
std::string WhatItFound(std::string report, const fs::path& demo) {
  // The two prefixes come off in this order: "zorbsim: /d/a: text" loses "zorbsim: ", then "/d/a:
  // ". The path must be spelt as it was given to zorbsim, which is why Poll passes runningPath_.
  for (const std::string& start : {std::string("zorbsim: "), demo.string() + ": "}) {
    if (report.starts_with(start)) report.erase(0, start.size());
  }
  return report;
}

}  // namespace

std::string VerdictMark(Verdict verdict) {
  switch (verdict) {
    case Verdict::kDiffers: return "differs";
    case Verdict::kRefused: return "refused";
    case Verdict::kTooLong: return "too long";
    case Verdict::kFailed: return "failed";
    case Verdict::kSame:
    case Verdict::kNotChecked: break;
  }
  return "";
}

ChildSetup CheckSetup(const fs::path& gameDir) {
  ChildSetup setup;
  // A check is no game: nothing recorded, nothing shown, no terminal for it.
  setup.environment = {RemoveVariable(dos::kRecordVariable), RemoveVariable(dos::kReplayVariable)};
  setup.detached = true;
  setup.dir = gameDir;
  return setup;
}

Verdict VerdictOf(const ChildResult& result) {
  // Tested first, because exitStatus is 0 by default and a check that did not start would
  // otherwise count as kSame.
  if (!result.started) return Verdict::kNotChecked;
  if (result.exitStatus == 0) return Verdict::kSame;
  if (result.exitStatus == kReplayDiffersStatus) return Verdict::kDiffers;
  if (result.exitStatus == dos::kCannotStartStatus) return Verdict::kRefused;
  return Verdict::kFailed;
}

DemoChecks::DemoChecks(fs::path gameDir, std::chrono::milliseconds limit) : gameDir_(std::move(gameDir)), limit_(limit) {}

DemoChecks::~DemoChecks() {
  if (running_) running_->Stop();
}

void DemoChecks::Ask(const fs::path& demo, const DemoIdentity& identity) { queue_.push_back({demo, identity}); }

void DemoChecks::AskFirst(const fs::path& demo, const DemoIdentity& identity) {
  // Matched by identity, so an entry for an older state of the same file stays queued.
  std::erase_if(queue_, [&](const Asked& asked) { return asked.identity == identity; });
  queue_.push_front({demo, identity});
}

void DemoChecks::Clear() {
  queue_.clear();
  if (running_) running_->Stop();
  running_.reset();
}

std::vector<CheckResult> DemoChecks::Poll() {
  std::vector<CheckResult> results;
  if (running_) {
    std::optional<ChildResult> ended = running_->Poll();
    // The child is asked before the clock, so one that has ended is judged by its own status even
    // when the limit has passed too.
    if (!ended && std::chrono::steady_clock::now() - startedAt_ >= limit_) {
      running_->Stop();
      results.push_back({runningFor_, Verdict::kTooLong, "the check ran longer than any replay takes"});
    } else if (ended) {
      results.push_back({runningFor_, VerdictOf(*ended), WhatItFound(ended->report, runningPath_)});
    } else {
      // Still running within its limit: the queue is left alone, which keeps it to one child at a
      // time.
      return results;
    }
    running_.reset();
    const CheckResult& result = results.back();
    // Kept only for the file as it still stands: one deleted or changed under the check told
    // nothing of what is there now.
    if (result.verdict != Verdict::kNotChecked && IdentityOf(runningPath_) == runningFor_) {
      NoteVerdict(runningFor_, {runningBuild_, result.verdict, result.report});
    }
  }
  if (queue_.empty()) return results;
  const Asked next = queue_.front();
  queue_.pop_front();
  runningFor_ = next.identity;
  runningPath_ = fs::absolute(next.demo);
  LookAtCheckerAgain();
  // Taken at the start and held until the end, so the verdict is noted under the build the check
  // was started with.
  runningBuild_ = CheckerBuild();
  startedAt_ = std::chrono::steady_clock::now();
  running_ = Programs().Start("zorbsim", {"--replay", runningPath_.string()}, CheckSetup(gameDir_));
  return results;
}

CheckResult CheckDemoNow(const fs::path& gameDir, const fs::path& demo, std::chrono::milliseconds limit) {
  DemoChecks checks(gameDir, limit);
  checks.Ask(demo, IdentityOf(demo));
  for (;;) {
    std::vector<CheckResult> results = checks.Poll();
    // The first call starts the check and gives nothing back; a later one brings its single
    // result.
    if (!results.empty()) return results.front();
    std::this_thread::sleep_for(kNowPollPeriod);
  }
}

}  // namespace zv::launcher
