#include "launcher/demo_shelf.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/runner/settings.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

// A demo holds a level's few small files and its keys: one of this size is not a demo, and
// reading it would only cost the list its memory.
constexpr std::uintmax_t kLargestDemoBytes = 16u << 20;

bool EndsWithIgnoringCase(const std::string& text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return UpperCase(text.substr(text.size() - end.size())) == UpperCase(std::string(end));
}

std::string UtcOf(fs::file_time_type when) {
#ifdef __EMSCRIPTEN__
  // Emscripten's libc++ has no file_clock::to_sys: the same moment through both clocks' now.
  const auto since = std::chrono::system_clock::now() +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(when - fs::file_time_type::clock::now());
#else
  const auto since = std::chrono::file_clock::to_sys(when);
#endif
  return UtcText(std::chrono::system_clock::to_time_t(since));
}

}  // namespace

fs::path DemosDir(const dos::GameFolder& game) { return game.dir() / kDemosFolder; }

bool RecordingDemos(const dos::GameFolder& game) {
  try {
    std::string text = game.Read(kDemoSwitchFile);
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

DemoEntry ReadDemoEntry(const fs::path& path) {
  DemoEntry entry;
  entry.path = path;
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(path, ec);
  entry.recordedUtc = ec ? "" : UtcOf(written);
  if (!fs::is_regular_file(path, ec)) {
    entry.fault = entry.name() + ": not a file, not read";
    return entry;
  }
  if (fs::file_size(path, ec) > kLargestDemoBytes) {
    entry.fault = entry.name() + ": larger than any demo, not read";
    return entry;
  }
  try {
    const Demo demo = ReadDemo(path);
    entry.program = demo.program;
    entry.recordedUtc = demo.recorded;
    entry.summary = Summarize(demo);
    entry.leftHandOff = demo.handOff.has_value();
  } catch (const DemoError& error) {
    // The reader names the whole path; the name is enough on the screen.
    std::string fault = error.what();
    if (fault.starts_with(path.string())) fault = entry.name() + fault.substr(path.string().size());
    entry.fault = fault;
  }
  return entry;
}

std::vector<DemoEntry> ListDemos(const dos::GameFolder& game) {
  std::vector<DemoEntry> demos;
  std::error_code ec;
  for (fs::directory_iterator it(DemosDir(game), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Dot names are the runner's files while it writes, and the launcher's while it records.
    if (name.starts_with('.') || !EndsWithIgnoringCase(name, kDemoExtension)) continue;
    demos.push_back(ReadDemoEntry(it->path()));
  }
  std::sort(demos.begin(), demos.end(), [](const DemoEntry& a, const DemoEntry& b) {
    return a.recordedUtc != b.recordedUtc ? a.recordedUtc > b.recordedUtc : a.name() > b.name();
  });
  return demos;
}

}  // namespace zv::launcher
