#include "launcher/shelf_keeper.h"

#include <optional>

#include "launcher/child_program.h"
#include "launcher/demo_verdicts.h"
#include "launcher/records.h"
#include "launcher/screens.h"

namespace zv::launcher {
namespace {

// Verdicts wait this long for the index at most while checks go on (each writing of the index
// is the whole of it).
constexpr std::chrono::seconds kSaveEvery{5};

ShelfKeeper* keeper = nullptr;

}  // namespace

ShelfKeeper::ShelfKeeper(dos::GameFolder game)
    : game_(std::move(game)), checks_(game_.dir()), savedAt_(std::chrono::steady_clock::now()) {}

ShelfKeeper::~ShelfKeeper() {
  checks_.Clear();
  SaveVerdicts(game_);
}

void ShelfKeeper::Check(const std::vector<DemoEntry>& demos) {
  std::optional<bool> checker;  // looked for once, and only when some demo needs it
  for (const DemoEntry& demo : demos) {
    if (!demo.fault.empty() || KnownVerdict(demo.identity) || asked_.contains(demo.identity)) continue;
    if (!checker) checker = Programs().Has("zorbsim");
    if (!*checker) return;
    asked_.insert(demo.identity);
    checks_.Ask(demo.path, demo.identity);
  }
}

void ShelfKeeper::CheckForRecords(const DemoEntry& demo) {
  if (!demo.fault.empty()) return;
  forRecords_[demo.identity] = demo;
  if (KnownVerdict(demo.identity) || !Programs().Has("zorbsim")) return;
  asked_.insert(demo.identity);
  checks_.AskFirst(demo.path, demo.identity);
}

bool ShelfKeeper::Work() {
  for (const CheckResult& result : checks_.Poll()) asked_.erase(result.demo);
  // A new demo weighed for the records once its verdict is in (DemoChecks noted it).
  for (auto at = forRecords_.begin(); at != forRecords_.end();) {
    if (asked_.contains(at->first)) {
      ++at;
      continue;
    }
    TakeRecords(game_, at->second);
    at = forRecords_.erase(at);
  }
  const auto now = std::chrono::steady_clock::now();
  if (UnsavedVerdicts() && (!checks_.Busy() || now - savedAt_ >= kSaveEvery)) {
    SaveVerdicts(game_);
    savedAt_ = now;
  }
  return checks_.Busy();
}

void ShelfKeeper::Stop() {
  checks_.Clear();
  asked_.clear();
  forRecords_.clear();
}

ShelfKeeper* Keeper() { return keeper; }

KeeperInUse::KeeperInUse(ShelfKeeper& inUse) : before_(keeper) {
  keeper = &inUse;
  SetBackgroundWork([] { return keeper != nullptr && keeper->Work(); });
}

KeeperInUse::~KeeperInUse() {
  keeper = before_;
  if (keeper == nullptr) SetBackgroundWork({});
}

}  // namespace zv::launcher
