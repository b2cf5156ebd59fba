#pragma once
// What the launcher does with its demos while it waits for a key: checks them one at a time
// behind its screens (a level's new demo before any other, for the records it may take), notes
// each verdict (the index takes them now and then), and settles the records once a new demo
// that claims one replays the same. Nothing here waits: Work is called between polls of the
// keys, by whatever screen is up.
#include <chrono>
#include <map>
#include <set>

#include "launcher/demo_checks.h"
#include "launcher/demo_shelf.h"
#include "platform/files/game_folder.h"

namespace zv::launcher {

class ShelfKeeper {
 public:
  explicit ShelfKeeper(dos::GameFolder game);
  ~ShelfKeeper();  // the verdicts go into the index; a check under way is stopped
  ShelfKeeper(const ShelfKeeper&) = delete;
  ShelfKeeper& operator=(const ShelfKeeper&) = delete;

  // Each checked behind the screens, unless its verdict is known or it is asked for already
  // (and where there is no zorbsim, none).
  void Check(const std::vector<DemoEntry>& demos);
  // The same before any other, and the records weighed with it once its verdict is in.
  void CheckForRecords(const DemoEntry& demo);
  // Its check is waiting or under way.
  bool Asked(const DemoIdentity& demo) const { return asked_.contains(demo); }
  std::size_t Left() const { return checks_.Left(); }
  // The checks' news taken in; true while checks are left, so that a wait for a key looks
  // again soon.
  bool Work();
  // Every check given up (the demos are about to go).
  void Stop();

 private:
  dos::GameFolder game_;
  DemoChecks checks_;
  std::set<DemoIdentity> asked_;
  std::map<DemoIdentity, DemoEntry> forRecords_;
  std::chrono::steady_clock::time_point savedAt_;
};

// The launcher's, while RunLauncher runs (null otherwise): it also does its Work whenever the
// launcher waits for a key (screens.h).
ShelfKeeper* Keeper();

// Puts `keeper` in use for as long as this lives.
class KeeperInUse {
 public:
  explicit KeeperInUse(ShelfKeeper& keeper);
  ~KeeperInUse();
  KeeperInUse(const KeeperInUse&) = delete;
  KeeperInUse& operator=(const KeeperInUse&) = delete;

 private:
  ShelfKeeper* before_;
};

}  // namespace zv::launcher
