#pragma once
// Two launchers on one game folder take turns at what they share: the records, the demos
// filed into Demos, the save slots. Each change is made holding this lock (flock on the lock
// file Launcher.LCK of the game folder), reading the file again under it first, so that
// neither writes over what the other wrote meanwhile. It is held only while a change is
// made, never while a check runs or the player chooses.
#include "platform/files/game_folder.h"
#include "platform/files/unique_fd.h"

namespace zv::launcher {

inline constexpr char kLockFile[] = "Launcher.LCK";

class FolderLock {
 public:
  // Waits for the lock (a few seconds at most: another launcher holds it only for a change).
  // Throws dos::FileError(kLockFile, fault) when it cannot be had.
  explicit FolderLock(const dos::GameFolder& game);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  dos::UniqueFd fd_;
};

}  // namespace zv::launcher
