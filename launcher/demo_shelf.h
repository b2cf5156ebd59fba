#pragma once
// The recorded games the launcher keeps: the folder Demos of the game folder, the switch that
// turns recording off, the names the launcher gives its demos, and the list of them.
#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "launcher/demo_identity.h"
#include "launcher/demos_folder.h"
#include "platform/files/game_folder.h"

namespace zv::launcher {

// In the game folder, not in Demos: a player who empties Demos keeps the choice.
inline constexpr char kDemoSwitchFile[] = "Demos.CFG";
// What a demo name says of a game begun with "New Game" and never loaded from a slot.
inline constexpr char kNewGameLabel[] = "New Game";

std::filesystem::path DemosDir(const dos::GameFolder& game);

// On unless the switch file says "OFF" (missing or unreadable: on, as it ships).
bool RecordingDemos(const dos::GameFolder& game);
// Throws dos::FileError when the switch cannot be written.
void SetRecordingDemos(const dos::GameFolder& game, bool on);

// One demo file of the folder, as the list shows it.
struct DemoEntry {
  std::filesystem::path path;
  DemoIdentity identity;     // the file as it stood when it was read
  std::string program;       // "world" or "finale"
  std::string recordedUtc;   // "YYYY-MM-DD HH:MM:SS", the file's own time for a damaged one
  DemoSummary summary;
  bool leftHandOff = false;  // the runner wrote TEMP.DAT: the score is the level's end
  std::string fault;         // why the demo cannot be used; "" for a good one
  std::string name() const { return path.filename().string(); }
};

// "2026-12-18 22:31:40" (UTC) in the player's own time, "2026-12-18 23:31:40"; "" if unreadable.
std::string LocalTime(const std::string& utc);

// The name the launcher files a demo under: the game (a save slot or "New Game"), the world,
// when (local time) and the outcome, "New Game - world 3 - 2026-12-18 23.31.40 - won.zvdemo".
std::string DemoName(const std::string& game, int world, const std::string& recordedUtc, const std::string& outcome);
// The game a demo name begins with ("" for a name the launcher did not give).
std::string GameOfDemoName(const std::string& name);

// The demo at `path` as the list shows it; a damaged one comes back with its fault (a link
// in its place is not followed).
DemoEntry ReadDemoEntry(const std::filesystem::path& path);
// The demo `name` of the folder open as `dirFd`, which is at `dir`.
DemoEntry ReadDemoEntry(int dirFd, const std::filesystem::path& dir, const std::string& name);
// Every demo in Demos, newest first. What Demos/DEMOS.IDX holds of a demo file as it stands is
// taken from there (demo_index.h); the others are read, and the index is written again with
// them (and with the verdicts found since it was last written). Throws dos::FileError when
// Demos is a link or a file.
std::vector<DemoEntry> ListDemos(const dos::GameFolder& game);
// The verdicts found since the index was last written go into it now (a shelf never listed
// is listed for it).
void SaveVerdicts(const dos::GameFolder& game);

}  // namespace zv::launcher
