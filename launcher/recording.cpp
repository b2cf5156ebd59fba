#include "launcher/recording.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/files/whole_file.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecordingPrefix = ".recording-";

// A recording folder left by a launcher that was killed during a level (its number names no
// process now): the demo its runner may still have written is filed under the runner's own
// name, and the folder goes.
void FileLeftRecordings(const fs::path& demos) {
  std::error_code ec;
  std::vector<fs::path> left;
  for (fs::directory_iterator it(demos, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kRecordingPrefix) || !it->is_directory()) continue;
    const long pid = std::atol(name.c_str() + kRecordingPrefix.size());
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) left.push_back(it->path());
  }
  for (const fs::path& folder : left) {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.starts_with('.') || !name.ends_with(kDemoExtension)) continue;
      try {
        FileDemoAs(it->path(), demos, name);
      } catch (const fs::filesystem_error&) {
      }
    }
    fs::remove_all(folder, ec);
  }
}

}  // namespace

DemoTake::DemoTake(const dos::GameFolder& game, std::string gameLabel, DemoCheck check)
    : game_(game), label_(std::move(gameLabel)), check_(check ? std::move(check) : ReplayCheck(game.dir())) {
  setup_.environment = {"ZORB_RECORD", "ZORB_REPLAY"};
  if (!RecordingDemos(game_)) return;
  std::error_code ec;
  fs::create_directories(DemosDir(game_), ec);
  FileLeftRecordings(DemosDir(game_));
  // A folder of this start's own, so that the demo found in it afterwards is this start's.
  std::string folder =
      (DemosDir(game_) / (std::string(kRecordingPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (ec || ::mkdtemp(folder.data()) == nullptr) return;  // the game is played unrecorded
  incoming_ = folder;
  setup_.environment = {"ZORB_RECORD=" + incoming_.string(), "ZORB_REPLAY"};
}

DemoTake::~DemoTake() {
  if (incoming_.empty()) return;
  std::error_code ec;
  fs::remove_all(incoming_, ec);
}

std::optional<DemoEntry> DemoTake::Finish() {
  if (incoming_.empty()) return std::nullopt;
  std::optional<DemoEntry> kept;
  std::error_code ec;
  for (fs::directory_iterator it(incoming_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with('.') || !name.ends_with(kDemoExtension) || !it->is_regular_file()) continue;
    DemoEntry demo = ReadDemoEntry(it->path());
    // A demo the launcher cannot read keeps the runner's name, for whoever looks into it.
    const std::string filed = demo.fault.empty() ? DemoName(label_, demo.summary.world, demo.recordedUtc, demo.summary.outcome) : name;
    try {
      demo.path = FileDemoAs(it->path(), DemosDir(game_), filed);
    } catch (const fs::filesystem_error&) {
      continue;
    }
    if (demo.fault.empty()) TakeRecords(game_, demo, check_);
    kept = demo;
    break;  // a runner start writes one demo
  }
  fs::remove_all(incoming_, ec);
  incoming_.clear();
  return kept;
}

fs::path FileDemoAs(const fs::path& from, const fs::path& dir, const std::string& name) {
  const fs::path base(name);
  const std::string stem = base.stem().string(), extension = base.extension().string();
  for (int copy = 1; copy < 1000; ++copy) {
    fs::path to = dir / (copy == 1 ? name : stem + " (" + std::to_string(copy) + ")" + extension);
    // Only under a name that does not exist yet.
    const int error = dos::NameNewFile(from, to);
    if (error == 0) return to;
    if (error != EEXIST) throw fs::filesystem_error("cannot be filed", from, to, std::error_code(error, std::generic_category()));
  }
  throw fs::filesystem_error("no free name", from, dir / name, std::make_error_code(std::errc::file_exists));
}

}  // namespace zv::launcher
