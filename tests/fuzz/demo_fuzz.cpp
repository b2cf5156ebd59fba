// A demo as a stranger could send one: any bytes are parsed as a demo file, either refused with
// one line naming the file that shows no control byte, or read; a demo read is written and read
// back the same; its files are laid out inside its own folder and nowhere else; and its replay
// ends within the budget the demo itself allows, writing nothing but TEMP.DAT there.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "demo/demo_budget.h"
#include "demo/demo_file.h"
#include "demo/demo_recorder.h"
#include "simulator/replay.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace zv;
namespace fs = std::filesystem;

constexpr const char* kSource = "sent.zvdemo";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool ShowsControlBytes(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Everything under `root`, as paths relative to it in upper case (the game folder finds a
// name in any letter case), links not followed.
std::set<std::string> Entries(const fs::path& root) {
  std::set<std::string> entries;
  for (fs::recursive_directory_iterator it(root), end; it != end; ++it) entries.insert(Upper(fs::relative(it->path(), root).string()));
  return entries;
}

std::size_t LineCount(const std::string& text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder scratch("demo");
  const std::string text(reinterpret_cast<const char*>(data), size);
  Demo demo;
  try {
    demo = ParseDemo(text, kSource);
  } catch (const DemoError& error) {
    const std::string message = error.what();
    fuzz::Require(message.rfind(std::string(kSource) + ": ", 0) == 0, "a refusal names the demo first: " + message);
    fuzz::Require(!ShowsControlBytes(message), "a refusal shows no control byte of the demo: " + dos::ShownName(message));
    return 0;
  }
  // Written and read again, it is the same demo, in the same bytes.
  const std::string written = DemoText(demo);
  Demo again;
  try {
    again = ParseDemo(written, kSource);
  } catch (const DemoError& error) {
    fuzz::Require(false, std::string("a demo as written is read back: ") + error.what());
  }
  fuzz::Require(again == demo, "a demo written and read back is the same demo");
  fuzz::Require(DemoText(again) == written, "and is written in the same bytes");

  // Its files go into its own folder, and nowhere else.
  const fs::path& root = scratch.Fresh();
  const fs::path game = root / "game";
  std::set<std::string> laidOut = {"GAME"};
  try {
    LayOutDemo(demo, game);
  } catch (const DemoError&) {
    return 0;  // a name the folder cannot hold: refused, as a replay would be
  }
  for (const DemoFile& file : demo.files) laidOut.insert(Upper("game/" + file.name));
  fuzz::Require(Entries(root) == laidOut, "a demo's files are laid out in its folder, each under its own name, and nothing else");

  // The replay ends within what the demo allows, and writes nothing but TEMP.DAT.
  const DemoBudget budget = BudgetOf(demo);
  SimOptions options;
  options.dir = game;
  const ReplayOutcome outcome = ReplayDemo(demo, options);
  fuzz::Require(outcome.exitStatus == 0 || outcome.exitStatus == kReplayDiffersStatus,
                "a replay ends the same or different, status " + std::to_string(outcome.exitStatus));
  fuzz::Require(LineCount(outcome.result.log) <= budget.logLines, "a replay logs no more than the demo allows");
  laidOut.insert("GAME/TEMP.DAT");
  std::set<std::string> after = Entries(root);
  for (const std::string& entry : after) {
    fuzz::Require(laidOut.contains(entry), "a replay writes nothing but TEMP.DAT in its folder, not " + dos::ShownName(entry));
  }
  return 0;
}
