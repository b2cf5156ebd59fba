#include "launcher/demo_shelf.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <cstdio>
#include <ctime>

#include "engine/runner/settings.h"
#include "launcher/demo_index.h"
#include "launcher/demo_verdicts.h"
#include "launcher/folder_lock.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

bool EndsWithIgnoringCase(const std::string& text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return UpperCase(text.substr(text.size() - end.size())) == UpperCase(std::string(end));
}

}  // namespace

fs::path DemosDir(const dos::GameFolder& game) { return game.dir() / kDemosFolder; }

bool RecordingDemos(const dos::GameFolder& game) {
  try {
    std::string text = game.ReadOwn(kDemoSwitchFile);
    return UpperCase(text).find("OFF") == std::string::npos;
  } catch (const dos::FileError&) {
    return true;
  }
}

void SetRecordingDemos(const dos::GameFolder& game, bool on) {
  game.Write(kDemoSwitchFile, std::string("Record demos\r\n") + (on ? "ON" : "OFF") + "\r\n");
}

std::string LocalTime(const std::string& utc) {
  std::tm when{};
  if (std::sscanf(utc.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &when.tm_year, &when.tm_mon, &when.tm_mday, &when.tm_hour,
                  &when.tm_min, &when.tm_sec) != 6) {
    return "";
  }
  when.tm_year -= 1900;
  when.tm_mon -= 1;
  const std::time_t t = timegm(&when);
  std::tm local{};
  if (t == static_cast<std::time_t>(-1) || localtime_r(&t, &local) == nullptr) return "";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string DemoName(const std::string& game, int world, const std::string& recordedUtc, const std::string& outcome) {
  std::string label = game.empty() ? kNewGameLabel : game;
  // The name must stay a file of Demos whatever a label holds.
  std::replace_if(label.begin(), label.end(), [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; }, '-');
  std::string when = LocalTime(recordedUtc);
  if (when.empty()) when = "undated";
  std::replace(when.begin(), when.end(), ':', '.');
  return label + " - world " + std::to_string(world) + " - " + when + " - " + (outcome.empty() ? "unfinished" : outcome) +
         std::string(kDemoExtension);
}

std::string GameOfDemoName(const std::string& name) {
  const std::size_t at = name.find(" - world ");
  return at == std::string::npos ? "" : name.substr(0, at);
}

DemoEntry ReadDemoEntry(int dirFd, const fs::path& dir, const std::string& name) {
  DemoEntry entry;
  entry.path = dir / name;
  // A damaged demo is placed by its file's own time (the entry's, a link's own included).
  entry.identity = IdentityOf(dirFd, name);
  struct stat info {};
  if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    entry.recordedUtc = UtcText(static_cast<std::time_t>(info.st_mtime));
  }
  try {
    // The name is enough on the screen: the faults name it alone.
    const Demo demo = ReadDemoIn(dirFd, name, name);
    entry.program = demo.program;
    entry.recordedUtc = demo.recorded;
    entry.summary = Summarize(demo);
    entry.leftHandOff = demo.handOff.has_value();
  } catch (const DemoError& error) {
    entry.fault = error.what();
  }
  return entry;
}

DemoEntry ReadDemoEntry(const fs::path& path) {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const dos::UniqueFd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.valid()) return ReadDemoEntry(dirFd.get(), dir, path.filename().string());
  DemoEntry entry;
  entry.path = path;
  entry.fault = dos::ShownName(entry.name()) + ": cannot be read: its folder cannot be opened";
  return entry;
}

namespace {

// The index made again from the demos as listed, with the verdicts known of each; written
// under the lock, after taking in what another launcher may have written there meanwhile.
// An index that cannot be written waits for the next time: the demos lose nothing.
void SaveIndex(const dos::GameFolder& game, const DemosFolder& folder, const std::vector<DemoEntry>& demos) {
  try {
    const FolderLock lock(game);
    if (std::optional<std::vector<IndexedDemo>> theirs = ReadIndex(folder)) TakeVerdicts(*theirs);
    std::vector<IndexedDemo> index;
    index.reserve(demos.size());
    for (const DemoEntry& demo : demos) {
      IndexedDemo& indexed = index.emplace_back();
      indexed.entry = demo;
      indexed.entry.path = demo.identity.name;
      indexed.check = KeptVerdict(demo.identity);
    }
    WriteIndex(folder, index);
    VerdictsSaved();
    VerdictsTakenFrom(folder.path(), IdentityOf(folder.fd(), kIndexFile));  // it holds ours
  } catch (const dos::FileError&) {
  }
}

}  // namespace

std::vector<DemoEntry> ListDemos(const dos::GameFolder& game) {
  std::vector<DemoEntry> demos;
  const DemosFolder folder(game);
  if (!folder.exists()) return demos;
  // The index's verdicts are taken in again only when someone else may have written it since.
  const DemoIdentity indexNow = IdentityOf(folder.fd(), kIndexFile);
  std::optional<std::vector<IndexedDemo>> index = ReadIndex(folder);
  std::unordered_map<std::string_view, IndexedDemo*> indexed;
  if (index) {
    if (!VerdictsTakenFrom(folder.path(), indexNow)) TakeVerdicts(*index);
    indexed.reserve(index->size());
    for (IndexedDemo& demo : *index) indexed.emplace(demo.entry.identity.name, &demo);
  }
  bool changed = !index;
  std::size_t fromIndex = 0;
  std::vector<std::string> names = folder.Names();
  demos.reserve(names.size());
  for (std::string& name : names) {
    // Dot names are the runner's files while it writes, and the launcher's while it records.
    if (name.starts_with('.') || !EndsWithIgnoringCase(name, kDemoExtension)) continue;
    const auto found = indexed.find(name);
    if (found != indexed.end() && found->second->entry.identity == IdentityOf(folder.fd(), name)) {
      // Its texts taken over from the index (the name it is found by stays there).
      DemoEntry& kept = found->second->entry;
      DemoEntry& demo = demos.emplace_back();
      demo.path = folder.path() / name;
      demo.identity = {std::move(name), kept.identity.size, kept.identity.writtenNs};
      demo.program = std::move(kept.program);
      demo.recordedUtc = std::move(kept.recordedUtc);
      demo.summary = std::move(kept.summary);
      demo.leftHandOff = kept.leftHandOff;
      demo.fault = std::move(kept.fault);
      ++fromIndex;
    } else {
      demos.push_back(ReadDemoEntry(folder.fd(), folder.path(), name));  // new, changed, or copied in by hand
      changed = true;
    }
  }
  if (index && fromIndex != index->size()) changed = true;  // some have gone
  if (changed || UnsavedVerdicts()) SaveIndex(game, folder, demos);
  std::sort(demos.begin(), demos.end(), [](const DemoEntry& a, const DemoEntry& b) {
    const int when = a.recordedUtc.compare(b.recordedUtc);
    return when != 0 ? when > 0 : a.identity.name > b.identity.name;
  });
  return demos;
}

void SaveVerdicts(const dos::GameFolder& game) {
  if (!UnsavedVerdicts()) return;
  try {
    ListDemos(game);  // writes the index, the verdicts with it
  } catch (const dos::FileError&) {
  }
}

}  // namespace zv::launcher
