#pragma once
// Checks of demos behind the menus: each `zorbsim --replay DEMO` as a child of its own, one at
// a time, stopped once it has run longer than any honest replay takes, its verdict handed back
// as it comes. Nothing here waits for a check but CheckDemoNow: the screens poll between keys,
// so a check that hangs never holds up a list or a key.
//
// A verdict belongs to a demo file as it stood (DemoIdentity: its name, size and time), so
// that verdicts can be kept and given again without a replay for as long as the file is
// unchanged: DemoChecks notes each one it hands back (demo_verdicts.h), and the index keeps
// them.
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launcher/child_program.h"
#include "launcher/demo_identity.h"

namespace zv::launcher {

// Far longer than a replay of any level takes, even on a slow machine.
inline constexpr std::chrono::seconds kCheckTimeLimit{60};

enum class Verdict {
  kSame,        // it replays to the very end it recorded
  kDiffers,     // the replay goes another way (or past the demo's own end)
  kRefused,     // zorbsim cannot use it (damaged)
  kTooLong,     // stopped at the time limit
  kFailed,      // the check itself ended by a fault
  kNotChecked,  // there is no zorbsim to check it with
};

// What the Demos list says of a demo that does not verify; "" for one that does.
std::string VerdictMark(Verdict verdict);

struct CheckResult {
  DemoIdentity demo;
  Verdict verdict = Verdict::kNotChecked;
  std::string report;  // what zorbsim said of it (the first difference, the fault)
};

// How a check is run: `zorbsim --replay DEMO` from the game folder, nothing recorded or played.
ChildSetup CheckSetup(const std::filesystem::path& gameDir);
Verdict VerdictOf(const ChildResult& result);

class DemoChecks {
 public:
  explicit DemoChecks(std::filesystem::path gameDir, std::chrono::milliseconds limit = kCheckTimeLimit);
  ~DemoChecks();  // a check under way is stopped
  DemoChecks(const DemoChecks&) = delete;
  DemoChecks& operator=(const DemoChecks&) = delete;

  // Queues a check of the demo at `demo`; its result comes back under `identity`.
  void Ask(const std::filesystem::path& demo, const DemoIdentity& identity);
  // The same at the head of the queue (taken from further back if it was there already).
  void AskFirst(const std::filesystem::path& demo, const DemoIdentity& identity);
  // The results since the last call; the next check is started as one ends, one a call. Never
  // waits (on the page, where a check runs in-process, the one it starts runs to its end here).
  std::vector<CheckResult> Poll();
  bool Busy() const { return running_ != nullptr || !queue_.empty(); }
  std::size_t Left() const { return queue_.size() + (running_ ? 1 : 0); }
  // Every check given up, the one under way stopped.
  void Clear();

 private:
  struct Asked {
    std::filesystem::path demo;
    DemoIdentity identity;
  };

  std::filesystem::path gameDir_;
  std::chrono::milliseconds limit_;
  std::deque<Asked> queue_;
  std::unique_ptr<RunningProgram> running_;
  DemoIdentity runningFor_;
  std::filesystem::path runningPath_;
  std::string runningBuild_;  // the zorbsim it runs with
  std::chrono::steady_clock::time_point startedAt_;
};

// One check, waited for (at most the time limit), with nothing else to do meanwhile: for a
// record outside the launcher's screens.
CheckResult CheckDemoNow(const std::filesystem::path& gameDir, const std::filesystem::path& demo,
                         std::chrono::milliseconds limit = kCheckTimeLimit);

}  // namespace zv::launcher
