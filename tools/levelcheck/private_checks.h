#pragma once
// The parts of a level check, each adding what it finds to the report.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "tools/levelcheck/level_check.h"

namespace zv::levelcheck {

// The file's bytes split at CR LF, as the map lines and values stand in it.
std::vector<std::string> SplitLines(const std::string& bytes);

// The 21 map lines and the five values; true when nothing is wrong with them. `musicLine` is
// the line of the music file's name.
bool CheckLayout(const std::string& file, const std::string& bytes, LevelReport& report, int& musicLine);
// The music file the level names: present, at least two lines, each one playable.
void CheckMusic(const std::string& levelFile, int musicLine, LevelReport& report);
// With the level loaded into the game: teleports, the start, and the finale's needs.
void CheckLoadedLevel(const std::string& file, LevelReport& report);
// With the level loaded into the game: the breadth-first search for the four diamonds.
SearchResult SearchDiamonds();

}  // namespace zv::levelcheck

namespace dos {
class SoundParts;
}

namespace zv::levelcheck {

// The machine the checks run the engine on: the virtual one, attached for as long as this
// lives unless a machine is attached already (a test's), sound effects silent.
class CheckMachine {
 public:
  explicit CheckMachine(const std::filesystem::path& folder);
  ~CheckMachine();
  CheckMachine(const CheckMachine&) = delete;
  CheckMachine& operator=(const CheckMachine&) = delete;

 private:
  std::unique_ptr<dos::Host> host_;
  std::unique_ptr<dos::SoundParts> sound_;
  std::optional<dos::AttachedMachine> attached_;  // empty while a test's machine is attached
  std::filesystem::path oldFolder_;
};

}  // namespace zv::levelcheck
