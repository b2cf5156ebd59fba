#include "launcher/demo_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <map>
#include <thread>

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

DemoIdentity IdentityOf(const fs::path& path) {
  DemoIdentity identity = IdentityOf(AT_FDCWD, path.string());
  identity.name = path.filename().string();
  return identity;
}

namespace {

std::map<DemoIdentity, CheckResult>& Known() {
  static std::map<DemoIdentity, CheckResult> known;
  return known;
}

}  // namespace

const CheckResult* KnownVerdict(const DemoIdentity& demo) {
  const auto found = Known().find(demo);
  return found == Known().end() ? nullptr : &found->second;
}

DemoIdentity IdentityOf(int dirFd, const std::string& name) {
  DemoIdentity identity;
  identity.name = name;
  struct stat info {};
  if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    identity.size = static_cast<std::uintmax_t>(info.st_size);
    identity.writtenNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  }
  return identity;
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

std::vector<CheckResult> DemoChecks::Poll() {
  std::vector<CheckResult> results;
  for (;;) {
    if (running_) {
      std::optional<ChildResult> ended = running_->Poll();
      if (!ended && std::chrono::steady_clock::now() - startedAt_ >= limit_) {
        running_->Stop();
        results.push_back({runningFor_, Verdict::kTooLong, "the check ran longer than any replay takes"});
        running_.reset();
        continue;
      }
      if (!ended) return results;
      results.push_back({runningFor_, VerdictOf(*ended), WhatItFound(ended->report, runningPath_)});
      running_.reset();
      if (results.back().verdict != Verdict::kNotChecked) Known()[runningFor_] = results.back();
    }
    if (queue_.empty()) return results;
    const Asked next = queue_.front();
    queue_.pop_front();
    runningFor_ = next.identity;
    runningPath_ = fs::absolute(next.demo);
    startedAt_ = std::chrono::steady_clock::now();
    running_ = Programs().Start("zorbsim", {"--replay", runningPath_.string()}, CheckSetup(gameDir_));
  }
}

CheckResult CheckDemoNow(const fs::path& gameDir, const fs::path& demo, std::chrono::milliseconds limit) {
  DemoChecks checks(gameDir, limit);
  checks.Ask(demo, IdentityOf(demo));
  for (;;) {
    std::vector<CheckResult> results = checks.Poll();
    if (!results.empty()) return results.front();
    std::this_thread::sleep_for(kNowPollPeriod);
  }
}

}  // namespace zv::launcher
