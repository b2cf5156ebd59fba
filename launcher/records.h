#pragma once
// The best of each world, each proved by a demo that `zorbsim --replay` plays to the same
// end: the highest score at a level's end and the fastest win. Kept in Demos/RECORDS.TXT, one
// record a line ("world 3 score 1250 NAME", "world 3 win 412 NAME", NAME a file of Demos);
// the demos are the proof, so a record whose demo has gone is taken again from those left.
// Runs played at a slower game speed (assisted, demo_file.h) are ranked apart, only among
// themselves: "world 3 assisted score 1250 NAME", "world 3 assisted win 412 NAME".
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "launcher/demo_shelf.h"
#include "platform/files/game_folder.h"

namespace zv::launcher {

inline constexpr char kRecordsFile[] = "RECORDS.TXT";

struct Record {
  long value = 0;    // the score, or the frames the win took
  std::string demo;  // the demo's file name in Demos
  bool operator==(const Record&) const = default;
};

struct WorldRecords {
  std::optional<Record> score;  // highest score at the level's end, won or lost
  std::optional<Record> win;    // fewest frames to a win
  std::optional<Record> assistedScore = std::nullopt;  // the same two among the assisted runs
  std::optional<Record> assistedWin = std::nullopt;
  bool operator==(const WorldRecords&) const = default;
};

// One of a world's four records: the claim it ranks, among the runs at full speed or the
// assisted ones.
struct RecordKind {
  bool win = false;
  bool assisted = false;
};
inline constexpr RecordKind kRecordKinds[] = {{false, false}, {true, false}, {false, true}, {true, true}};
std::optional<Record>& RecordOf(WorldRecords& records, RecordKind kind);
const std::optional<Record>& RecordOf(const WorldRecords& records, RecordKind kind);

using RecordTable = std::map<int, WorldRecords>;  // by world number

struct RecordBook {
  RecordTable table;
  std::string fault;  // "Demos/RECORDS.TXT: ..." when some of it could not be read
};

RecordBook ReadRecords(const dos::GameFolder& game);
// Throws dos::FileError.
void WriteRecords(const dos::GameFolder& game, const RecordTable& table);

// A win's frames as seconds to the hundredth ("22.51"): a frame is one PC tick.
std::string WinSeconds(long frames);

// Whether a demo replays to the very end it recorded.
using DemoCheck = std::function<bool(const std::filesystem::path& demo)>;
// `zorbsim --replay DEMO` from the game folder (or beside the launcher): equal when it exits 0
// within the checks' time limit (demo_checks.h).
DemoCheck ReplayCheck(const std::filesystem::path& gameDir);

struct RecordsTaken {
  bool score = false;
  bool win = false;
  bool refused = false;  // it would have beaten a record, but its demo did not replay the same
};

// A new demo is weighed against its world's records; for those it beats, it is checked (unless
// its verdict is known already: demo_verdicts.h), and taken only when it replays the same.
// Records whose demo has gone are taken again too.
RecordsTaken TakeRecords(const dos::GameFolder& game, const DemoEntry& demo, const DemoCheck& check);
// The same with the verdicts known alone: a demo not checked yet is passed by, nothing replayed.
RecordsTaken TakeRecords(const dos::GameFolder& game, const DemoEntry& demo);

// Every demo in Demos is weighed (a demo copied in from elsewhere too), and records whose demo
// has gone are taken again from those left, the best one that checks (a known verdict stands
// for its check). Returns the table as it now stands.
RecordBook SettleRecords(const dos::GameFolder& game, const DemoCheck& check);

}  // namespace zv::launcher
