#include "launcher/records.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "demo/splits.h"
#include "launcher/child_program.h"
#include "launcher/demo_checks.h"
#include "launcher/demo_verdicts.h"
#include "launcher/folder_lock.h"
#include "platform/clock/pc_clock.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr char kHeading[] = "Zorbs Voyra records";
const std::string kRecordsPath = std::string(kDemosFolder) + "/" + kRecordsFile;

// What a demo can stand for: the score when the runner wrote the level's end, the frames when
// it was won; an assisted run only among the assisted ones.
std::optional<long> ScoreClaim(const DemoEntry& demo) {
  // Practice (a moment kept or gone back to, a demo taken over) never stands for a record.
  if (!demo.fault.empty() || demo.summary.practice || demo.summary.outcome.empty() || !demo.leftHandOff || demo.summary.world < 1) return {};
  return demo.summary.score;
}
std::optional<long> Claim(const DemoEntry& demo, RecordKind kind) {
  const std::optional<long> score = ScoreClaim(demo);
  if (!score || demo.summary.assistedSpeed.has_value() != kind.assisted) return {};
  if (!kind.win) return score;
  if (demo.summary.outcome != "won" || demo.summary.frames < 0) return {};
  return demo.summary.frames;
}

int KindIndex(RecordKind kind) { return (kind.win ? 1 : 0) + (kind.assisted ? 2 : 0); }

// Higher scores and fewer frames are better; of two equal ones, the older holds the record.
bool Better(bool win, long a, long b) { return win ? a < b : a > b; }

// The records the file holds now (`theirs`) and those this launcher settled (`ours`): of each
// world's pair, the better one whose demo is still in Demos (of two equal ones the older demo,
// else theirs).
RecordTable Merged(const RecordTable& theirs, const RecordTable& ours, const DemosFolder& folder,
                   const std::vector<DemoEntry>& demos) {
  auto recordedOf = [&](const std::string& name) {
    for (const DemoEntry& demo : demos) {
      if (demo.name() == name) return demo.recordedUtc;
    }
    return std::string("~");  // not known: after any date
  };
  auto pick = [&](bool win, const std::optional<Record>& a, const std::optional<Record>& b) -> std::optional<Record> {
    const bool aHeld = a && folder.HoldsFile(a->demo), bHeld = b && folder.HoldsFile(b->demo);
    if (!aHeld || !bHeld) return aHeld ? a : bHeld ? b : std::nullopt;
    if (a->value != b->value) return Better(win, a->value, b->value) ? a : b;
    return recordedOf(b->demo) < recordedOf(a->demo) ? b : a;
  };
  RecordTable merged;
  std::set<int> worlds;
  for (const auto& [world, records] : theirs) worlds.insert(world);
  for (const auto& [world, records] : ours) worlds.insert(world);
  for (int world : worlds) {
    const auto t = theirs.find(world), o = ours.find(world);
    const WorldRecords none;
    const WorldRecords& a = t == theirs.end() ? none : t->second;
    const WorldRecords& b = o == ours.end() ? none : o->second;
    WorldRecords best;
    bool any = false;
    for (RecordKind kind : kRecordKinds) {
      RecordOf(best, kind) = pick(kind.win, RecordOf(a, kind), RecordOf(b, kind));
      any = any || RecordOf(best, kind).has_value();
    }
    if (any) merged[world] = best;
  }
  return merged;
}

}  // namespace

std::optional<Record>& RecordOf(WorldRecords& records, RecordKind kind) {
  if (kind.assisted) return kind.win ? records.assistedWin : records.assistedScore;
  return kind.win ? records.win : records.score;
}
const std::optional<Record>& RecordOf(const WorldRecords& records, RecordKind kind) {
  return RecordOf(const_cast<WorldRecords&>(records), kind);
}

RecordBook ReadRecords(const dos::GameFolder& game) {
  RecordBook book;
  std::string text;
  try {
    const DemosFolder demos(game);
    try {
      text = demos.Read(kRecordsFile, dos::kDataFileReadLimit);
    } catch (const dos::FileError& error) {
      // "Demos/RECORDS.TXT: fault"; none at all is no fault.
      if (error.fault != "file not found") book.fault = std::string(kDemosFolder) + "/" + error.what();
      return book;
    }
  } catch (const dos::FileError& error) {
    book.fault = error.what();  // "Demos: a link, not a folder: ..."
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
    bool good = static_cast<bool>(words >> worldWord >> world >> kind) && worldWord == "world";
    const bool assisted = good && kind == "assisted";
    if (assisted) good = static_cast<bool>(words >> kind);
    good = good && static_cast<bool>(words >> value) && (kind == "score" || kind == "win") && world >= 1 && value >= 0;
    if (good) {
      words >> std::ws;
      std::getline(words, name);
      good = dos::IsPlainFileName(name);
    }
    if (!good) {
      if (book.fault.empty()) book.fault = kRecordsPath + ": line " + std::to_string(number) + " is not a record";
      continue;
    }
    RecordOf(book.table[world], RecordKind{kind == "win", assisted}) = Record{value, name};
  }
  return book;
}

void WriteRecords(const dos::GameFolder& game, const RecordTable& table) {
  std::string text = std::string(kHeading) + "\r\n";
  for (const auto& [world, records] : table) {
    for (RecordKind kind : kRecordKinds) {
      const std::optional<Record>& record = RecordOf(records, kind);
      if (!record) continue;
      text += "world " + std::to_string(world) + (kind.assisted ? " assisted" : "") + (kind.win ? " win " : " score ") +
              std::to_string(record->value) + " " + record->demo + "\r\n";
    }
  }
  const DemosFolder demos(game, true);
  try {
    demos.Write(kRecordsFile, text);
  } catch (const dos::FileError& error) {
    throw dos::FileError(kRecordsPath, error.fault);
  }
}

std::string WinSeconds(long frames) { return SecondsText(frames); }

DemoCheck ReplayCheck(const fs::path& gameDir) {
  return [gameDir](const fs::path& demo) { return CheckDemoNow(gameDir, demo).verdict == Verdict::kSame; };
}

namespace {

// Whether a demo replays the same, or none when that cannot be told now.
using Judge = std::function<std::optional<bool>(const DemoEntry& demo)>;

// Its known verdict, else what `check` finds (noted against the checker's build: a check of
// zorbsim's own has noted its own already).
Judge Judging(const DemoCheck& check) {
  return [&check](const DemoEntry& demo) -> std::optional<bool> {
    if (const IndexedCheck* known = KnownVerdict(demo.identity)) return known->verdict == Verdict::kSame;
    const bool same = check(demo.path);
    if (!KnownVerdict(demo.identity) && !CheckerBuild().empty()) {
      NoteVerdict(demo.identity, {CheckerBuild(), same ? Verdict::kSame : Verdict::kDiffers, ""});
    }
    return same;
  };
}

std::optional<bool> KnownOnly(const DemoEntry& demo) {
  const IndexedCheck* known = KnownVerdict(demo.identity);
  if (known == nullptr) return std::nullopt;
  return known->verdict == Verdict::kSame;
}

// Weighs the demos of Demos against the records, best first, each judged before it is taken:
// every demo when `only` is none (or RECORDS.TXT could not be read), otherwise the demo `only`
// and, for a record whose demo has gone, every demo of its world.
RecordBook Settle(const dos::GameFolder& game, const Judge& judge, const fs::path* only) {
  RecordBook book = ReadRecords(game);
  std::optional<DemosFolder> folder;
  std::vector<DemoEntry> demos;
  try {
    folder.emplace(game);
    demos = ListDemos(game);
  } catch (const dos::FileError& error) {
    book.fault = error.what();  // no records where Demos is no folder of the game's
    return book;
  }
  std::set<std::pair<int, int>> lost;  // (world, kind)
  for (auto& [world, records] : book.table) {
    for (RecordKind kind : kRecordKinds) {
      std::optional<Record>& record = RecordOf(records, kind);
      if (record && !folder->HoldsFile(record->demo)) {
        record.reset();
        lost.insert({world, KindIndex(kind)});
      }
    }
  }
  const bool everyDemo = only == nullptr || !book.fault.empty();
  bool changed = !lost.empty() || !book.fault.empty();
  std::map<fs::path, std::optional<bool>> checked;  // each demo is judged once at most
  for (RecordKind kind : kRecordKinds) {
    const bool win = kind.win;
    std::map<int, std::vector<std::pair<long, const DemoEntry*>>> byWorld;
    for (const DemoEntry& demo : demos) {
      const std::optional<long> claim = Claim(demo, kind);
      const int world = demo.summary.world;
      if (!claim || !(everyDemo || demo.path == *only || lost.contains({world, KindIndex(kind)}))) continue;
      const auto held = book.table.find(world);
      const std::optional<Record>* record = held == book.table.end() ? nullptr : &RecordOf(held->second, kind);
      if (record && *record && !Better(win, *claim, (*record)->value)) continue;
      byWorld[world].push_back({*claim, &demo});
    }
    for (auto& [world, candidates] : byWorld) {
      std::stable_sort(candidates.begin(), candidates.end(), [win](const auto& a, const auto& b) {
        return a.first != b.first ? Better(win, a.first, b.first) : a.second->recordedUtc < b.second->recordedUtc;
      });
      for (const auto& [claim, demo] : candidates) {
        auto [at, fresh] = checked.try_emplace(demo->path, false);
        if (fresh) at->second = judge(*demo);
        if (!at->second.value_or(false)) continue;
        RecordOf(book.table[world], kind) = Record{claim, demo->name()};
        changed = true;
        break;
      }
    }
  }
  // The verdicts of the checks just run go into the index, for the next launcher too.
  SaveVerdicts(game);
  if (!changed) return book;
  try {
    // Another launcher may have written records while these were checked: the file is read
    // again under the lock and the better of each pair kept.
    const FolderLock lock(game);
    const RecordBook now = ReadRecords(game);
    const RecordTable merged = Merged(now.table, book.table, *folder, demos);
    if (merged != now.table || !now.fault.empty()) WriteRecords(game, merged);
    book.table = merged;
  } catch (const dos::FileError& error) {
    // Nothing taken that the file does not hold.
    book.table = ReadRecords(game).table;
    book.fault = error.what();
  }
  return book;
}

}  // namespace

RecordBook SettleRecords(const dos::GameFolder& game, const DemoCheck& check) { return Settle(game, Judging(check), nullptr); }

namespace {

RecordsTaken Take(const dos::GameFolder& game, const DemoEntry& demo, const Judge& judge) {
  RecordsTaken taken;
  if (!ScoreClaim(demo)) return taken;
  std::optional<bool> verdict;
  const Judge noting = [&](const DemoEntry& judged) {
    const std::optional<bool> same = judge(judged);
    if (judged.path == demo.path) verdict = same;
    return same;
  };
  const RecordBook book = Settle(game, noting, &demo.path);
  taken.refused = verdict == false;
  const auto held = book.table.find(demo.summary.world);
  if (held == book.table.end()) return taken;
  const bool assisted = demo.summary.assistedSpeed.has_value();
  const std::optional<Record>& score = RecordOf(held->second, RecordKind{false, assisted});
  const std::optional<Record>& win = RecordOf(held->second, RecordKind{true, assisted});
  taken.score = score && score->demo == demo.name();
  taken.win = win && win->demo == demo.name();
  return taken;
}

}  // namespace

RecordsTaken TakeRecords(const dos::GameFolder& game, const DemoEntry& demo, const DemoCheck& check) {
  return Take(game, demo, Judging(check));
}

RecordsTaken TakeRecords(const dos::GameFolder& game, const DemoEntry& demo) { return Take(game, demo, KnownOnly); }

}  // namespace zv::launcher
