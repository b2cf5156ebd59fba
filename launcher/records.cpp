/*
 * Turns recorded demos into a table of best results and keeps that table on disk. Settle does the
 * work for both SettleRecords and TakeRecords: it reads the table, drops records whose demo is
 * gone, gathers the claims that beat what is held, replays them best first through a DemoCheck,
 * and writes the table back if anything changed. TakeRecords names one demo and wraps the check to
 * learn its verdict. Between calls the table lives only in the file.
 */
#include "launcher/records.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "launcher/child_program.h"
#include "platform/clock/pc_clock.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr char kHeading[] = "Zorbs Voyra records";
const std::string kRecordsPath = std::string(kDemosFolder) + "/" + kRecordsFile;

dos::GameFolder DemosFolder(const dos::GameFolder& game) { return dos::GameFolder(DemosDir(game)); }

// What a demo can stand for: the score when the runner wrote the level's end, the frames when
// it was won.
std::optional<long> ScoreClaim(const DemoEntry& demo) {
  // A world below 1 is turned away here because ReadRecords would reject its line when the table
  // is read back.
  if (!demo.fault.empty() || demo.summary.outcome.empty() || !demo.leftHandOff || demo.summary.world < 1) return {};
  return demo.summary.score;
}
// Builds on ScoreClaim, so a win has to meet the conditions of a score as well.
std::optional<long> WinClaim(const DemoEntry& demo) {
  if (!ScoreClaim(demo) || demo.summary.outcome != "won" || demo.summary.frames < 0) return {};
  return demo.summary.frames;
}

// Higher scores and fewer frames are better; of two equal ones, the older holds the record.
bool Better(bool win, long a, long b) { return win ? a < b : a > b; }

}  // namespace

// Does not throw for a dos::FileError: whatever could be read is returned, with the first fault
// beside it. If two lines name the same world and kind, the later one stands.
RecordBook ReadRecords(const dos::GameFolder& game) {
  RecordBook book;
  std::string text;
  try {
    text = DemosFolder(game).Read(kRecordsFile);
  } catch (const dos::FileError& error) {
    // A missing file is simply an empty book; only a file that exists and fails to read counts as
    // a fault.
    if (DemosFolder(game).Exists(kRecordsFile)) book.fault = std::string(kDemosFolder) + "/" + error.what();  // "Demos/RECORDS.TXT: fault"
    return book;
  }
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line == kHeading) continue;
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string worldWord, kind, name;
    int world = 0;
    long value = 0;
    bool good = static_cast<bool>(words >> worldWord >> world >> kind >> value) && worldWord == "world" &&
                (kind == "score" || kind == "win") && world >= 1 && value >= 0;
    if (good) {
      words >> std::ws;
      // The rest of the line is the name, so a demo name with blanks in it survives. It must be a
      // plain file name because Settle joins it to the Demos folder.
      std::getline(words, name);
      good = dos::IsPlainFileName(name);
    }
    if (!good) {
      if (book.fault.empty()) book.fault = kRecordsPath + ": line " + std::to_string(number) + " is not a record";
      continue;
    }
    (kind == "win" ? book.table[world].win : book.table[world].score) = Record{value, name};
  }
  return book;
}

void WriteRecords(const dos::GameFolder& game, const RecordTable& table) {
  std::error_code ec;
  fs::create_directories(DemosDir(game), ec);
  if (ec) throw dos::FileError(kRecordsPath, "the folder cannot be made: " + ec.message());
  std::string text = std::string(kHeading) + "\r\n";
  for (const auto& [world, records] : table) {
    const std::string head = "world " + std::to_string(world);
    if (records.score) text += head + " score " + std::to_string(records.score->value) + " " + records.score->demo + "\r\n";
    if (records.win) text += head + " win " + std::to_string(records.win->value) + " " + records.win->demo + "\r\n";
  }
  DemosFolder(game).Write(kRecordsFile, text);
}

std::string WinSeconds(long frames) {
  // Exact: frames × 65,536 cycles over 1,193,182 cycles a second, rounded to the hundredth.
  const long long cycles = static_cast<long long>(frames) * static_cast<long long>(dos::kFramePeriodCycles);
  const long long clock = static_cast<long long>(dos::kTimerClockHz);
  // Adding half the divisor before dividing rounds to the nearest. For 412 frames: 2,700,083,200 +
  // 596,591, divided by 1,193,182, gives 2263, shown as "22.63". One frame gives 5, which needs
  // the padding zero to read "0.05".
  const long long hundredths = (cycles * 100 + clock / 2) / clock;
  std::string cents = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

DemoCheck ReplayCheck(const fs::path& gameDir) {
  // The folder is captured by value, so the returned check can outlive the argument. The demo's
  // path is made absolute so that it does not depend on where the child runs.
  return [gameDir](const fs::path& demo) {
    ChildSetup setup;
    // A check is no game: nothing recorded, nothing shown, no terminal for it.
    setup.environment = {"ZORB_RECORD", "ZORB_REPLAY"};
    setup.detached = true;
    setup.dir = gameDir;
    return Programs().Run("zorbsim", {"--replay", fs::absolute(demo).string()}, setup).ok();
  };
}

namespace {

// Weighs the demos of Demos against the records, best first, each checked before it is taken:
// every demo when `only` is none (or RECORDS.TXT could not be read), otherwise the demo `only`
// and, for a record whose demo has gone, every demo of its world.
RecordBook Settle(const dos::GameFolder& game, const DemoCheck& check, const fs::path* only) {
  RecordBook book = ReadRecords(game);
  std::set<std::pair<int, bool>> lost;  // (world, win)
  for (auto& [world, records] : book.table) {
    for (bool win : {false, true}) {
      std::optional<Record>& record = win ? records.win : records.score;
      std::error_code ec;
      if (record && !fs::is_regular_file(DemosDir(game) / record->demo, ec)) {
        // Emptying the record now lets any claim for this world and kind pass the comparison
        // below, even one worse than the lost record.
        record.reset();
        lost.insert({world, win});
      }
    }
  }
  const bool everyDemo = only == nullptr || !book.fault.empty();
  // A fault alone forces a rewrite, which replaces the lines that could not be read.
  bool changed = !lost.empty() || !book.fault.empty();
  const std::vector<DemoEntry> demos = ListDemos(game);
  std::map<fs::path, bool> checked;  // each demo is replayed once at most
  for (bool win : {false, true}) {
    std::map<int, std::vector<std::pair<long, const DemoEntry*>>> byWorld;
    for (const DemoEntry& demo : demos) {
      const std::optional<long> claim = win ? WinClaim(demo) : ScoreClaim(demo);
      const int world = demo.summary.world;
      // The lost test is per kind: a vanished win demo reopens the world's wins but not its
      // scores.
      if (!claim || !(everyDemo || demo.path == *only || lost.contains({world, win}))) continue;
      const auto held = book.table.find(world);
      const std::optional<Record>* record = held == book.table.end() ? nullptr : win ? &held->second.win : &held->second.score;
      // A claim must be strictly better: against a held score of 1250, another 1250 is skipped and
      // 1251 goes on. This also spares the holder a fresh replay.
      if (record && *record && !Better(win, *claim, (*record)->value)) continue;
      byWorld[world].push_back({*claim, &demo});
    }
    for (auto& [world, candidates] : byWorld) {
      std::stable_sort(candidates.begin(), candidates.end(), [win](const auto& a, const auto& b) {
        return a.first != b.first ? Better(win, a.first, b.first) : a.second->recordedUtc < b.second->recordedUtc;
      });
      for (const auto& [claim, demo] : candidates) {
        // A demo can be a candidate for both score and win; the second pass reuses the verdict of
        // the first.
        auto [at, fresh] = checked.try_emplace(demo->path, false);
        if (fresh) at->second = check(demo->path);
        if (!at->second) continue;
        (win ? book.table[world].win : book.table[world].score) = Record{claim, demo->name()};
        changed = true;
        // Candidates are sorted best first, so the first that replays correctly settles this
        // world.
        break;
      }
    }
  }
  if (!changed) return book;
  // Worlds left with neither record would otherwise linger as empty entries.
  std::erase_if(book.table, [](const auto& entry) { return !entry.second.score && !entry.second.win; });
  try {
    WriteRecords(game, book.table);
  } catch (const dos::FileError& error) {
    // Nothing taken that the file does not hold.
    book.table = ReadRecords(game).table;
    book.fault = error.what();
  }
  return book;
}

}  // namespace

RecordBook SettleRecords(const dos::GameFolder& game, const DemoCheck& check) { return Settle(game, check, nullptr); }

RecordsTaken TakeRecords(const dos::GameFolder& game, const DemoEntry& demo, const DemoCheck& check) {
  RecordsTaken taken;
  if (!ScoreClaim(demo)) return taken;
  // Three states: empty when the demo was never replayed because it beat nothing, otherwise the
  // result of its check. Settle may replay other demos too, hence the path comparison in the
  // wrapper.
  std::optional<bool> verdict;
  const DemoCheck noting = [&](const fs::path& path) {
    const bool same = check(path);
    if (path == demo.path) verdict = same;
    return same;
  };
  const RecordBook book = Settle(game, noting, &demo.path);
  taken.refused = verdict == false;
  const auto held = book.table.find(demo.summary.world);
  if (held == book.table.end()) return taken;
  // Compared by name with the settled table, so this is also true when the demo already held the
  // record before the call.
  taken.score = held->second.score && held->second.score->demo == demo.name();
  taken.win = held->second.win && held->second.win->demo == demo.name();
  return taken;
}

}  // namespace zv::launcher
