#include "launcher/demo_shelf.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/runner/settings.h"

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

std::vector<DemoEntry> ListDemos(const dos::GameFolder& game) {
  std::vector<DemoEntry> demos;
  const DemosFolder folder(game);
  for (const std::string& name : folder.Names()) {
    // Dot names are the runner's files while it writes, and the launcher's while it records.
    if (name.starts_with('.') || !EndsWithIgnoringCase(name, kDemoExtension)) continue;
    demos.push_back(ReadDemoEntry(folder.fd(), folder.path(), name));
  }
  std::sort(demos.begin(), demos.end(), [](const DemoEntry& a, const DemoEntry& b) {
    return a.recordedUtc != b.recordedUtc ? a.recordedUtc > b.recordedUtc : a.name() > b.name();
  });
  return demos;
}

}  // namespace zv::launcher
