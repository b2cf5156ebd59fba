#pragma once
// A test run of the level being edited: a folder of its own under the system's temporary
// folder, laid out as a game folder for the runner (the level, its music, the game's sound
// effects and settings, TEMP.DAT for a fresh world: three lives, no score, every diamond to
// take) and a folder for the demo it records, all removed again afterwards. The game folder is
// only read. And the level's proof: the fastest win of such a run from the level's own start,
// kept beside the level as NNNPROOF.zvdemo.
#include <filesystem>
#include <optional>
#include <string>

#include "editor/level_text.h"

namespace zv {
struct Demo;
}

namespace zv::editor {

struct TestRunFiles {
  int world = 1;
  std::string levelBytes;
  std::filesystem::path musicFolder;  // where the level's music file is
  std::filesystem::path gameFolder;   // zorb.sfx and Settings.CFG
};

class TestRunFolder {
 public:
  // Throws std::runtime_error saying what could not be laid out.
  explicit TestRunFolder(const TestRunFiles& files);
  ~TestRunFolder();
  TestRunFolder(const TestRunFolder&) = delete;
  TestRunFolder& operator=(const TestRunFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  // What the runner is given to record its demo into (ZORB_RECORD).
  const std::filesystem::path& recordDir() const { return recordDir_; }
  // The demo the runner recorded, once it has ended; none when it wrote none.
  std::optional<std::filesystem::path> RecordedDemo() const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path recordDir_;
};

// The level with the player starting at `cell`: a run from the cursor.
std::string StartingAt(const LevelText& level, MapCell cell);

// The proof's file name beside the level file: "001PROOF.zvdemo".
std::string ProofFileName(int world);
// The frames a demo took to win exactly these level bytes from their own start (the level
// file it read is `levelBytes`), or nothing: lost, quit, or another level.
std::optional<long> WinOfLevel(const Demo& demo, int world, const std::string& levelBytes);

}  // namespace zv::editor
