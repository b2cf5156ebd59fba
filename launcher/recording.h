#pragma once
// One runner start recorded into Demos: the runner writes its demo into a folder of its own
// (ZORB_RECORD=DIR), and Finish files it there under the launcher's name and weighs it for the
// world's records.
#include <filesystem>
#include <optional>
#include <string>

#include "launcher/child_program.h"
#include "launcher/demo_shelf.h"
#include "launcher/records.h"
#include "platform/files/game_folder.h"

namespace zv::launcher {

class DemoTake {
 public:
  // `gameLabel` is the save slot the game came from, or "New Game"; `check` replays a demo
  // before it takes a record, waited for. Without one the launcher's keeper checks it behind
  // the menus (shelf_keeper.h), the records taken once it replays the same; outside the
  // launcher, `zorbsim --replay` is waited for.
  DemoTake(const dos::GameFolder& game, std::string gameLabel, DemoCheck check = {});
  ~DemoTake();
  DemoTake(const DemoTake&) = delete;
  DemoTake& operator=(const DemoTake&) = delete;

  // What the runner is started with: ZORB_RECORD set to the folder when recording is on; no
  // demo is recorded or played otherwise, whatever the launcher's own environment holds.
  const ChildSetup& Setup() const { return setup_; }
  // After the runner has ended: the demo it wrote, now in Demos; none when it wrote none. It
  // waits for no check of it but `check`.
  std::optional<DemoEntry> Finish();
  // Why nothing is recorded though recording is on ("Demos: a link, not a folder: ..."), or "".
  const std::string& fault() const { return fault_; }

 private:
  dos::GameFolder game_;
  std::string label_;
  DemoCheck check_;
  std::optional<DemosFolder> demos_;
  std::string incoming_;  // the recording folder's name in Demos
  std::string fault_;
  ChildSetup setup_;
};

// Moves `from` into `dir` as `name`, or "NAME (2).zvdemo" and so on when that is taken: never
// over another file. Returns the new path; throws std::filesystem::filesystem_error.
std::filesystem::path FileDemoAs(const std::filesystem::path& from, const std::filesystem::path& dir, const std::string& name);
// The same between folders open as `fromDirFd` and `toDirFd` (the latter at `toDir`).
std::filesystem::path FileDemoIn(int fromDirFd, const std::string& from, int toDirFd, const std::filesystem::path& toDir,
                                 const std::string& name);

}  // namespace zv::launcher
