#include "launcher/demos_screen.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_link.h"
#include "demo/live_run.h"
#include "engine/runner/hand_off.h"
#include "engine/runner/main_sequence.h"
#include "launcher/child_program.h"
#include "launcher/demo_checks.h"
#include "launcher/demo_shelf.h"
#include "launcher/demo_verdicts.h"
#include "launcher/recording.h"
#include "launcher/records.h"
#include "launcher/screens.h"
#include "launcher/shelf_keeper.h"
#include "launcher/spoken.h"
#include "launcher/standing.h"
#include "platform/clock/pc_clock.h"
#include "platform/environment/variables.h"
#include "platform/files/own_temporary.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr int kBackground = 1;  // blue, as the launcher's boxes
constexpr char kPracticeLabel[] = "Practice";  // the game a demo taken over is named after
constexpr char kLinkFilePrefix[] = "zorb-link";
constexpr int kListTop = 4;
constexpr int kListRows = 18;  // rows 4 to 21

using dos::kKeyEnd;
using dos::kKeyHome;
using dos::kKeyPageDown;
using dos::kKeyPageUp;
const std::string kKeyDelete{"\0S", 2};
// Where the outcome of a demo stands while its first check waits or runs (CP437 has no "…").
const std::string kChecking = "checking...";

// `text` cut or filled to `width` columns.
std::string Column(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}
// Cuts nothing: "3" in width 5 gets four spaces before it, but a text of the full width or more
// comes back whole.
std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

void Page(const std::string& heading) {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(7, kBackground);
  screen.Cls();
  PrintAt(1, 1, std::string(80, '\xCD'), 14, kBackground);
  // The spaces around the heading count in its width: "Demos" takes 7 columns, so it starts at 41
  // - 3 = 38 and ends at 44.
  PrintAt(1, 41 - static_cast<int>(heading.size() + 2) / 2, " " + heading + " ", 15, kBackground);
}

std::string WorldText(const DemoEntry& demo) { return demo.fault.empty() ? std::to_string(demo.summary.world) : "?"; }

std::string OutcomeText(const DemoEntry& demo) {
  if (!demo.fault.empty()) return "damaged";
  return demo.summary.outcome.empty() ? "unfinished" : demo.summary.outcome;
}

// What the list says where a demo's outcome stands: its check's mark when it does not replay
// as recorded, "checking..." while its first check waits or runs, else "" (the outcome).
std::string MarkOf(const DemoEntry& demo, const ShelfKeeper& keeper) {
  if (!demo.fault.empty()) return "";
  if (const IndexedCheck* known = KnownVerdict(demo.identity)) return VerdictMark(known->verdict);
  return keeper.Asked(demo.identity) ? kChecking : "";
}

void DrawList(const std::vector<DemoEntry>& demos, const ShelfKeeper& keeper, int selected, int top, const std::string& note) {
  Page("Demos");
  if (demos.empty()) {
    PrintAt(6, 20, "No recorded games yet.", 15, kBackground);
    PrintAt(8, 20, "Every level played is recorded here,", 7, kBackground);
    PrintAt(9, 20, "unless Options says Record demos: OFF.", 7, kBackground);
  } else {
    PrintAt(3, 1, "  World  Recorded             Outcome      Score  Game", 11, kBackground);
  }
  for (int row = 0; row < kListRows && top + row < static_cast<int>(demos.size()); ++row) {
    const DemoEntry& demo = demos[static_cast<std::size_t>(top) + static_cast<std::size_t>(row)];
    const bool on = top + row == selected;
    std::string game = demo.fault.empty() ? GameOfDemoName(demo.name()) : demo.name();
    if (game.empty()) game = fs::path(demo.name()).stem().string();  // a demo from elsewhere
    // A run played slower than full speed is ranked apart (Records): the list says so.
    if (demo.summary.assistedSpeed) game += " (at " + std::to_string(*demo.summary.assistedSpeed) + " %)";
    std::string when = LocalTime(demo.recordedUtc);
    // A demo that does not replay as it was recorded says so where its outcome would stand.
    const std::string mark = MarkOf(demo, keeper);
    const std::string line = (on ? "\x10 " : "  ") + Column(RightAligned(WorldText(demo), 5), 7) +
                             Column(when.empty() ? "?" : when, 21) + Column(mark.empty() ? OutcomeText(demo) : mark, 11) +
                             RightAligned(demo.fault.empty() ? std::to_string(demo.summary.score) : "", 7) + "  " +
                             dos::ShownName(game);
    const bool good = demo.fault.empty() && (mark.empty() || mark == kChecking);
    // Practice stands apart, below the games played straight, and in its own colour.
    const int colour = !good ? 12 : demo.summary.practice ? 11 : 7;
    PrintAt(kListTop + row, 1, Column(line, 80), on ? 14 : colour, on ? 4 : kBackground);
  }
  if (top > 0) PrintAt(kListTop - 1, 78, "\x18", 14, kBackground);
  if (top + kListRows < static_cast<int>(demos.size())) PrintAt(kListTop + kListRows, 78, "\x19", 14, kBackground);
  PrintAt(23, 3, note.substr(0, 76), 10, kBackground);
  PrintAt(24, 3, std::string("\x18\x19 choose   Enter watch   D delete   R records") + (Programs().CopiesLinks() ? "   L copy link" : "") +
                     "   Esc back", 8, kBackground);
}

// The chosen demo as it is said: "world 3, 2026-12-18 23:31:40, won, score 1250, New Game, 2 of 5".
std::string DemoWords(const std::vector<DemoEntry>& demos, const ShelfKeeper& keeper, int selected) {
  if (demos.empty()) return "No recorded games yet.";
  const DemoEntry& demo = demos[static_cast<std::size_t>(selected)];
  const std::string mark = MarkOf(demo, keeper);
  std::string game = demo.fault.empty() ? GameOfDemoName(demo.name()) : demo.name();
  if (game.empty()) game = fs::path(demo.name()).stem().string();
  if (demo.summary.assistedSpeed) game += " at " + std::to_string(*demo.summary.assistedSpeed) + " %";
  std::string words = "world " + WorldText(demo) + ", " + LocalTime(demo.recordedUtc) + ", " + (mark.empty() ? OutcomeText(demo) : mark);
  if (demo.fault.empty()) words += ", score " + std::to_string(demo.summary.score);
  return words + ", " + dos::ShownName(game) + ", " + std::to_string(selected + 1) + " of " + std::to_string(demos.size());
}

// The player left a screen with Esc while a check ran.
struct LeftWhileChecking {};

// A check for the records on a screen that says "Checking the records...": the keeper runs it
// behind the screen before any other, and Esc leaves at once whatever it is doing (the check
// goes on behind the menus).
DemoCheck WatchedCheck(ShelfKeeper& keeper) {
  return [&keeper](const fs::path& path) {
    DemoEntry demo;
    demo.path = path;
    demo.identity = IdentityOf(path);
    keeper.CheckForRecords(demo);
    for (;;) {
      keeper.Work();
      if (const IndexedCheck* known = KnownVerdict(demo.identity)) return known->verdict == Verdict::kSame;
      if (!keeper.Asked(demo.identity)) return false;  // not checked: no zorbsim, or the file changed
      if (KeyWithin(kBackgroundPollCycles) == dos::kKeyEsc) throw LeftWhileChecking{};
    }
  };
}

// The launcher's keeper, or one of this screen's own where there is none.
class KeeperHere {
 public:
  KeeperHere() {
    if (Keeper() != nullptr) return;
    own_.emplace(dos::M().folder);
    inUse_.emplace(*own_);
  }
  ShelfKeeper& operator*() const { return *Keeper(); }
  ShelfKeeper* operator->() const { return Keeper(); }

 private:
  std::optional<ShelfKeeper> own_;
  std::optional<KeeperInUse> inUse_;
};

// Watches the demo in the viewer on the player's display, with its sound; a run the player
// takes over there is recorded into Demos as practice.
void Watch(ScreenHandover& display, const DemoEntry& demo) {
  DemoTake take(dos::M().folder, kPracticeLabel);
  ChildSetup setup = take.Setup();
  // A demo is watched as it was played, with neither practice nor a ghost; ZORB_RECORD, where
  // recording is on, takes a run the player takes over.
  setup.environment.insert(setup.environment.end(),
                           {SetVariable(dos::kReplayVariable, fs::absolute(demo.path).string()),
                            RemoveVariable(dos::kPracticeVariable), RemoveVariable(dos::kGhostVariable)});
  const ChildResult result = RunHandedOver(display, demo.program, {kLaunchSwitch}, setup);
  take.Finish();
  if (result.started && (result.exitStatus == 0 || result.exitStatus == kPlaybackStoppedStatus)) return;
  std::vector<std::string> lines = {result.started ? demo.program + " stopped (status " + std::to_string(result.exitStatus) + ")"
                                                   : demo.program + " could not be started"};
  const std::string report = result.report.empty() ? "no report" : dos::ShownName(result.report);
  for (std::size_t at = 0; at < report.size() && lines.size() < 6; at += 36) lines.push_back(report.substr(at, 36));
  ShowMessage("The demo cannot be played", lines, 12);
}

// The chosen demo's link, for the player to send on ("Copy link", where the platform can).
std::string CopyLinkOf(const DemoEntry& demo) {
  if (!Programs().CopiesLinks()) return "";
  try {
    return Programs().CopyLink(LinkFragmentOf(demo.path.string())) ? "The link is copied: paste it to send the demo."
                                                                    : "The link could not be copied.";
  } catch (const DemoError& error) {
    return "No link: " + dos::ShownName(error.what());
  }
}

// A demo's name on its world's row: "New Game - 2026-12-18 23.31.40 - won".
std::string WithoutWorld(const std::string& name, int world) {
  std::string stem = fs::path(name).stem().string();
  const std::string part = " - world " + std::to_string(world);
  const std::size_t at = stem.find(part + " - ");
  // The search includes the dash after the number, so world 1 does not match " - world 12";
  // erasing only the part before that dash leaves one separator.
  if (at != std::string::npos) stem.erase(at, part.size());
  return stem;
}

void ShowFault(const DemoEntry& demo) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < demo.fault.size() && lines.size() < 6; at += 36) lines.push_back(demo.fault.substr(at, 36));
  ShowMessage("A damaged demo", lines, 12);
}

// Deletes the chosen demo or every demo of its world; returns what was done, for the note.
std::string Delete(const std::vector<DemoEntry>& demos, const DemoEntry& chosen, ShelfKeeper& keeper) {
  std::vector<const DemoEntry*> sameWorld;
  for (const DemoEntry& demo : demos) {
    if (chosen.fault.empty() && demo.fault.empty() && demo.summary.world == chosen.summary.world) sameWorld.push_back(&demo);
  }
  std::vector<std::string> choices = {"Delete this demo"};
  if (sameWorld.size() > 1) {
    choices.push_back("Delete all " + std::to_string(sameWorld.size()) + " demos of world " + std::to_string(chosen.summary.world));
  }
  choices.push_back("Keep them");
  const int pick = ChooseFrom("Delete", choices, static_cast<int>(choices.size()) - 1);
  if (pick < 0 || pick == static_cast<int>(choices.size()) - 1) return "";
  std::vector<const DemoEntry*> doomed = {&chosen};
  if (pick == 1) doomed = sameWorld;
  int deleted = 0;
  std::string failed;
  try {
    const DemosFolder folder(dos::M().folder);
    for (const DemoEntry* demo : doomed) {
      const int error = folder.Remove(demo->name());
      if (error == 0) {
        ++deleted;
      } else if (failed.empty()) {
        failed = dos::ShownName(demo->name()) + ": " + (error == ENOENT ? "already gone" : std::strerror(error));
      }
    }
  } catch (const dos::FileError& error) {
    failed = error.what();
  }
  // A record whose demo went is taken again from the demos left.
  try {
    Page("Demos");
    PrintAt(12, 28, "Checking the records...", 7, kBackground);
    SettleRecords(dos::M().folder, WatchedCheck(keeper));
  } catch (const LeftWhileChecking&) {
    // The records are settled again at the next look at them.
  }
  if (!failed.empty()) return "Not deleted: " + failed;
  return deleted == 1 ? "1 demo deleted." : std::to_string(deleted) + " demos deleted.";
}

}  // namespace

void ShowDemos(ScreenHandover& display) {
  dos::Machine& machine = dos::M();
  const KeeperHere keeper;
  int selected = 0, top = 0;
  std::string note, listFault;
  std::vector<DemoEntry> demos;
  std::string said;  // the line last said
  bool stale = true;  // listed again only after something may have changed
  for (;;) {
    if (stale) {
      listFault.clear();
      try {
        demos = ListDemos(machine.folder);
        // Practice after the games played straight, each part newest first as listed.
        std::stable_partition(demos.begin(), demos.end(), [](const DemoEntry& demo) { return !demo.summary.practice; });
      } catch (const dos::FileError& error) {
        demos.clear();
        listFault = error.what();  // "Demos: a link, not a folder: ..."
      }
      // Every demo is checked once behind the list (and behind the menus after it); a verdict
      // holds for the file as it stood, and the index keeps it.
      keeper->Check(demos);
    }
    stale = false;
    const int count = static_cast<int>(demos.size());
    selected = std::clamp(selected, 0, std::max(0, count - 1));
    top = std::clamp(top, std::max(0, selected - kListRows + 1), selected);
    const bool checking = keeper->Work();
    std::string shownNote = note.empty() ? listFault : note;
    if (shownNote.empty() && count > 0) {
      const DemoEntry& demo = demos[static_cast<std::size_t>(selected)];
      const IndexedCheck* known = demo.fault.empty() ? KnownVerdict(demo.identity) : nullptr;
      if (known != nullptr && !VerdictMark(known->verdict).empty()) {
        shownNote = "Recorded as " + OutcomeText(demo) + ", but " + dos::ShownName(known->report);
      }
    }
    if (shownNote.empty() && keeper->Left() > 0) shownNote = "Checking the demos: " + std::to_string(keeper->Left()) + " to go";
    DrawList(demos, *keeper, selected, top, shownNote);
    if (const std::string words = DemoWords(demos, *keeper, selected); words != said) {
      Say(said.empty() ? dos::Topic::kScreen : dos::Topic::kChoice, said.empty() ? "Demos. " + words : words);
      said = words;
    }
    // While checks run, the list looks at them between keys (their news taken in before it is
    // drawn, so that it shows what is known); a key is taken at once all the same.
    const std::string key = checking ? KeyWithin(kBackgroundPollCycles) : WaitForKey();
    if (key.empty()) continue;
    note.clear();
    if (key == dos::kKeyEsc) return;
    if (key == dos::kKeyUp) selected = std::max(0, selected - 1);
    if (key == dos::kKeyDown) selected = selected + 1;
    if (key == kKeyPageUp) selected = std::max(0, selected - kListRows);
    if (key == kKeyPageDown) selected = selected + kListRows;
    if (key == kKeyHome) selected = 0;
    if (key == kKeyEnd) selected = count - 1;
    if (key == "r" || key == "R") {
      ShowRecords();
      stale = true;
      said.clear();
    }
    if (count == 0) continue;
    const DemoEntry& demo = demos[static_cast<std::size_t>(selected)];
    if (key == dos::kKeyEnter) {
      demo.fault.empty() ? Watch(display, demo) : ShowFault(demo);
      stale = true;
      said.clear();
    }
    if ((key == "l" || key == "L") && demo.fault.empty()) note = CopyLinkOf(demo);
    if (key == kKeyDelete || key == "d" || key == "D") {
      note = Delete(demos, demo, *keeper);
      if (!note.empty()) Say(dos::Topic::kScreen, note);
      stale = true;
      said.clear();
    }
  }
}

void WatchDemoFile(ScreenHandover& display, const fs::path& path) {
  const DemoEntry demo = ReadDemoEntry(path);
  if (!demo.fault.empty()) {
    ShowFault(demo);
    return;
  }
  Watch(display, demo);
}

void WatchLink(ScreenHandover& display, const std::string& data) {
  std::string text;
  try {
    text = DemoTextOfLink(data);
  } catch (const DemoError& error) {
    ShowMessage("The link holds no demo", Wrapped(dos::ShownName(error.what()), 36), 12);
    return;
  }
  // The runner reads it from a file of its own, as every demo is read.
  try {
    std::string name;
    const int fd = dos::MakeOwnFile(dos::TemporaryFolder(), kLinkFilePrefix, name);
    if (fd < 0) throw dos::FileError(kLinkFilePrefix, "cannot be made");
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    struct Gone {
      std::string name;
      ~Gone() { ::unlink(name.c_str()); }
    } gone{name};
    if (!written) throw dos::FileError(name, "cannot be written");
    WatchDemoFile(display, name);
  } catch (const dos::FileError& error) {
    ShowMessage("The link cannot be watched", Wrapped(error.what(), 36), 12);
  }
}

namespace {

// The game speed an assisted record's demo was played at: "at 70 %", or "" when it cannot be read.
std::string SpeedOfDemo(const std::string& name) {
  const DemoEntry demo = ReadDemoEntry(DemosDir(dos::M().folder) / name);
  return demo.summary.assistedSpeed ? "at " + std::to_string(*demo.summary.assistedSpeed) + " %" : "";
}

void DrawRecords(const RecordBook& book, bool assisted, const std::string& fault) {
  Page(assisted ? "Records of assisted runs" : "Records");
  PrintAt(2, 3, "World", 11, kBackground);
  PrintAt(2, 12, assisted ? "Played slower" : "Best of all", 11, kBackground);
  PrintAt(2, 37, "Proved by the demo", 11, kBackground);
  PrintAt(2, 60, assisted ? "A: the full-speed runs" : "A: the assisted runs", 10, kBackground);
  for (int world = kFirstWorld; world <= kFinaleWorld; ++world) {
    const int row = 3 + 2 * (world - kFirstWorld);
    const auto found = book.table.find(world);
    const WorldRecords held = found == book.table.end() ? WorldRecords{} : found->second;
    auto show = [&](int at, const char* kind, const std::optional<Record>& record, const std::string& value) {
      PrintAt(at, 12, Column(kind, 14), 7, kBackground);
      PrintAt(at, 26, Column(record ? value : "-", 10), record ? 15 : 8, kBackground);
      if (!record) return;
      std::string proof = WithoutWorld(record->demo, world);
      if (assisted) proof = SpeedOfDemo(record->demo) + "  " + proof;
      PrintAt(at, 37, Column(proof, 43), 7, kBackground);
    };
    const std::optional<Record>& score = RecordOf(held, RecordKind{false, assisted});
    const std::optional<Record>& win = RecordOf(held, RecordKind{true, assisted});
    PrintAt(row, 3, "World " + std::to_string(world), 14, kBackground);
    show(row, "highest score", score, score ? std::to_string(score->value) : "");
    show(row + 1, "fastest win", win, win ? WinSeconds(win->value) + " s" : "");
  }
  PrintAt(23, 3, fault.substr(0, 76), 12, kBackground);
  PrintAt(24, 3, "A record stands only while zorbsim --replay plays its demo to the same end.", 8, kBackground);
  std::string words = assisted ? "Records of assisted runs." : "Records.";
  for (int world = kFirstWorld; world <= kFinaleWorld; ++world) {
    const auto found = book.table.find(world);
    if (found == book.table.end()) continue;
    const std::optional<Record>& score = RecordOf(found->second, RecordKind{false, assisted});
    const std::optional<Record>& win = RecordOf(found->second, RecordKind{true, assisted});
    if (!score && !win) continue;
    words += " World " + std::to_string(world) + ":";
    if (score) words += " highest score " + std::to_string(score->value) + (win ? "," : ".");
    if (win) words += " fastest win " + WinSeconds(win->value) + " seconds.";
  }
  if (words.find(" World ") == std::string::npos) words += " None yet.";
  Say(dos::Topic::kScreen, words + " " + fault + (assisted ? " A for the full-speed runs." : " A for the assisted runs."));
}

}  // namespace

void ShowRecords() {
  dos::Machine& machine = dos::M();
  const KeeperHere keeper;
  Page("Records");
  PrintAt(12, 28, "Checking the records...", 7, kBackground);
  Say(dos::Topic::kScreen, "Records. Checking the records...");
  RecordBook book;
  try {
    book = SettleRecords(machine.folder, WatchedCheck(*keeper));
  } catch (const LeftWhileChecking&) {
    return;  // nothing written: the records stand as they were
  }
  std::string fault = book.fault;
  if (!Programs().Has("zorbsim")) {
    fault = "zorbsim is not in the game folder: no new record can be checked.";
  }
  // The records of the runs at full speed, and on a page of their own those of the runs played
  // slower (assisted), which are never ranked with the others.
  bool assisted = false;
  for (;;) {
    DrawRecords(book, assisted, fault);
    machine.ClearKeys();
    const std::string key = WaitForKey();
    if (key != "a" && key != "A") return;
    assisted = !assisted;
  }
}

}  // namespace zv::launcher
