#include "launcher/recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <system_error>

#include "launcher/folder_lock.h"
#include "launcher/shelf_keeper.h"
#include "platform/environment/variables.h"
#include "platform/files/own_temporary.h"
#include "platform/files/whole_file.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecordingPrefix = ".recording-";

bool IsRegularFileIn(int dirFd, const std::string& name) {
  struct stat info {};
  return ::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

// Empties a recording folder of its plain files and removes it; what else someone put there
// (a folder, say) keeps it.
void RemoveRecordingFolder(int demosFd, const std::string& name) {
  const dos::UniqueFd folder = OpenRealFolder(demosFd, name);
  if (!folder.valid()) return;
  for (const std::string& entry : NamesIn(folder.get())) ::unlinkat(folder.get(), entry.c_str(), 0);
  ::unlinkat(demosFd, name.c_str(), AT_REMOVEDIR);
}

// The recording folders left by launchers that were killed during a level (their numbers name
// no process now).
std::vector<std::string> LeftRecordings(const DemosFolder& demos) {
  std::vector<std::string> left;
  for (const std::string& name : demos.Names()) {
    if (!name.starts_with(kRecordingPrefix)) continue;
    const long pid = std::atol(name.c_str() + kRecordingPrefix.size());
    if (pid <= 0 || dos::ProcessIsGone(pid)) left.push_back(name);
  }
  return left;
}

// The demo a left folder's runner may still have written is filed under the runner's own
// name, and the folder goes. A link of that name is no folder of the launcher's: it is never
// followed, so no file from elsewhere is moved in.
void FileLeftRecordings(const DemosFolder& demos, const std::vector<std::string>& left) {
  for (const std::string& name : left) {
    const dos::UniqueFd folder = OpenRealFolder(demos.fd(), name);
    if (!folder.valid()) continue;
    for (const std::string& demo : NamesIn(folder.get())) {
      if (demo.starts_with('.') || !demo.ends_with(kDemoExtension) || !IsRegularFileIn(folder.get(), demo)) continue;
      try {
        FileDemoIn(folder.get(), demo, demos.fd(), demos.path(), demo);
      } catch (const fs::filesystem_error&) {
      }
    }
    RemoveRecordingFolder(demos.fd(), name);
  }
}

// A new folder of this start's own in Demos: ".recording-PID-XXXXXX".
std::string MakeRecordingFolder(int demosFd) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device noise;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = std::string(kRecordingPrefix) + std::to_string(::getpid()) + "-";
    for (int i = 0; i < 6; ++i) name += kLetters[noise() % (sizeof kLetters - 1)];
    if (::mkdirat(demosFd, name.c_str(), 0700) == 0) return name;
    if (errno != EEXIST) break;
  }
  return "";
}

}  // namespace

DemoTake::DemoTake(const dos::GameFolder& game, std::string gameLabel, DemoCheck check)
    : game_(game), label_(std::move(gameLabel)), check_(std::move(check)) {
  setup_.environment = {RemoveVariable(dos::kRecordVariable), RemoveVariable(dos::kReplayVariable)};
  if (!RecordingDemos(game_)) return;
  try {
    demos_.emplace(game_, true);
  } catch (const dos::FileError& error) {
    fault_ = error.what();  // the game is played unrecorded
    return;
  }
  if (const std::vector<std::string> left = LeftRecordings(*demos_); !left.empty()) {
    try {
      const FolderLock lock(game_);
      FileLeftRecordings(*demos_, LeftRecordings(*demos_));  // what another launcher left of them
    } catch (const dos::FileError&) {
      // Without the lock, what a killed launcher left waits for the next start.
    }
  }
  // A folder of this start's own, so that the demo found in it afterwards is this start's.
  incoming_ = MakeRecordingFolder(demos_->fd());
  if (incoming_.empty()) return;  // the game is played unrecorded
  setup_.environment = {SetVariable(dos::kRecordVariable, (demos_->path() / incoming_).string()), RemoveVariable(dos::kReplayVariable)};
}

DemoTake::~DemoTake() {
  if (!incoming_.empty()) RemoveRecordingFolder(demos_->fd(), incoming_);
}

std::optional<DemoEntry> DemoTake::Finish() {
  if (incoming_.empty()) return std::nullopt;
  std::optional<DemoEntry> kept;
  const dos::UniqueFd folder = OpenRealFolder(demos_->fd(), incoming_);
  for (const std::string& name : folder.valid() ? NamesIn(folder.get()) : std::vector<std::string>{}) {
    if (name.starts_with('.') || !name.ends_with(kDemoExtension) || !IsRegularFileIn(folder.get(), name)) continue;
    DemoEntry demo = ReadDemoEntry(folder.get(), demos_->path() / incoming_, name);
    // A demo the launcher cannot read keeps the runner's name, for whoever looks into it.
    const std::string filed = demo.fault.empty() ? DemoName(label_, demo.summary.world, demo.recordedUtc, demo.summary.outcome) : name;
    try {
      const FolderLock lock(game_);
      demo.path = FileDemoIn(folder.get(), name, demos_->fd(), demos_->path(), filed);
    } catch (const fs::filesystem_error&) {
      continue;
    } catch (const dos::FileError&) {
      continue;  // left in its folder, filed by the next start if the lock comes back
    }
    demo.identity = IdentityOf(demos_->fd(), demo.path.filename().string());  // the same file under its new name
    if (demo.fault.empty()) {
      if (check_) {
        TakeRecords(game_, demo, check_);
      } else if (ShelfKeeper* keeper = Keeper()) {
        keeper->CheckForRecords(demo);
      } else {
        TakeRecords(game_, demo, ReplayCheck(game_.dir()));
      }
    }
    kept = demo;
    break;  // a runner start writes one demo
  }
  RemoveRecordingFolder(demos_->fd(), incoming_);
  incoming_.clear();
  return kept;
}

fs::path FileDemoIn(int fromDirFd, const std::string& from, int toDirFd, const fs::path& toDir, const std::string& name) {
  const fs::path base(name);
  const std::string stem = base.stem().string(), extension = base.extension().string();
  for (int copy = 1; copy < 1000; ++copy) {
    const std::string to = copy == 1 ? name : stem + " (" + std::to_string(copy) + ")" + extension;
    // Only under a name that does not exist yet.
    const int error = dos::NameNewFileAt(fromDirFd, from.c_str(), toDirFd, to.c_str());
    if (error == 0) return toDir / to;
    if (error != EEXIST) {
      throw fs::filesystem_error("cannot be filed", from, toDir / to, std::error_code(error, std::generic_category()));
    }
  }
  throw fs::filesystem_error("no free name", from, toDir / name, std::make_error_code(std::errc::file_exists));
}

fs::path FileDemoAs(const fs::path& from, const fs::path& dir, const std::string& name) {
  const dos::UniqueFd fromDir(::open(from.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const dos::UniqueFd toDir(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fromDir.valid() || !toDir.valid()) {
    throw fs::filesystem_error("cannot be filed", from, dir / name, std::error_code(errno, std::generic_category()));
  }
  return FileDemoIn(fromDir.get(), from.filename().string(), toDir.get(), dir, name);
}

}  // namespace zv::launcher
