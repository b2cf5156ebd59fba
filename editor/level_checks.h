#pragma once
// The level checker's findings on the level being edited, where the editor shows them: the
// checks of levelcheck itself (one library), run on the bytes the editor would save, at every
// change; and the searches that take longer, run behind the drawing a piece at a time: the
// diamond search (a diamond no route reaches) and the bot's win, the level's par.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/level_text.h"

namespace zv::levelcheck {
struct LevelReport;
class DiamondSearch;
}  // namespace zv::levelcheck
namespace zv::levelbot {
class WinSearch;
}

namespace zv::editor {

struct Finding {
  std::string message;
  std::optional<MapCell> cell;  // the map cell it is about; none for the level as a whole
  bool operator==(const Finding&) const = default;
};

// Where the checker looks: the level's file name (its world) and the folder its music lies in.
struct CheckPlace {
  std::string fileName;                // "001LEV.DAT"
  std::filesystem::path musicFolder;
};

// The findings of a report, each at its cell where it has one: a fault of a map cell there, one
// of the start's values at the start.
std::vector<Finding> FindingsOf(const levelcheck::LevelReport& report, const LevelText& level);

// Every check but the searches, on the machine attached (an AsideMachine's). A few ms.
struct QuickVerdict {
  std::vector<Finding> findings;
  bool searchable = false;  // nothing wrong: the searches can tell more
  int worldNumber = 0;
};
QuickVerdict CheckQuickly(const LevelText& level, const CheckPlace& place);

// The searches of a sound level, one after the other: the diamonds (world levels), then the
// bot's win with the actors moving. Advance runs them on the machine attached (an
// AsideMachine's) until `until`.
class LevelSearches {
 public:
  LevelSearches(const LevelText& level, const CheckPlace& place);
  ~LevelSearches();
  LevelSearches(const LevelSearches&) = delete;
  LevelSearches& operator=(const LevelSearches&) = delete;

  // True once both are over.
  bool Advance(std::chrono::steady_clock::time_point until);
  bool Done() const { return done_; }
  // What the diamond search found wrong (once it is over).
  const std::vector<Finding>& findings() const { return findings_; }
  // The frames the bot's win took, once found; none while it searches or when it found none.
  std::optional<long> parFrames() const { return parFrames_; }
  bool noWinFound() const { return done_ && !parFrames_ && findings_.empty(); }

 private:
  std::string bytes_;
  LevelText level_;
  CheckPlace place_;
  int world_ = 0;
  std::unique_ptr<levelcheck::DiamondSearch> diamonds_;
  std::unique_ptr<levelbot::WinSearch> bot_;
  bool started_ = false;
  bool done_ = false;
  std::vector<Finding> findings_;
  std::optional<long> parFrames_;
};

// Frames of play as seconds: one frame a PC tick.
double SecondsOfFrames(long frames);

}  // namespace zv::editor
