#pragma once
// The parts of a level check, each adding what it finds to the report.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/game_folder.h"
#include "platform/machine.h"
#include "tools/levelcheck/level_check.h"

namespace zv::levelcheck {

// The file's bytes split at CR LF, as the map lines and values stand in it.
std::vector<std::string> SplitLines(const std::string& bytes);

// Every line ends in CR LF, as the game's files do; false, with one problem where the first
// line ends otherwise. Nothing else of such a file is checked: the game reads it as a few long
// lines, and every other check would only say so again.
bool CheckLineEnds(const std::string& file, const std::string& bytes, LevelReport& report);
// The 21 map lines and the five values; true when nothing is wrong with them. `musicLine` is
// the line of the music file's name. `file` is the level file as the report names it.
bool CheckLayout(const std::string& file, const std::string& bytes, LevelReport& report, int& musicLine);
// The music file the level names, in `folder`: present, at least two lines, each one playable.
void CheckMusic(const std::filesystem::path& folder, const std::string& levelFile, int musicLine, LevelReport& report);
// With the level loaded into the game: teleports, the start, and the finale's needs.
void CheckLoadedLevel(const std::string& file, LevelReport& report);
// A fault of the map cell (col, row), added where it stands in the level file `file`.
void AddAtCell(LevelReport& report, const std::string& file, int col, int row, std::string message);
// A data file that cannot be read, named with its folder and the fault said once.
void AddFileError(const std::filesystem::path& folder, const dos::FileError& error, int line, LevelReport& report);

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
