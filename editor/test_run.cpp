/*
 * Builds a throwaway folder that the runner can play one level from, finds the demo recorded
 * there, and judges whether a demo wins given level bytes. A TestRunFolder owns its folder from
 * constructor to destructor, so a path from RecordedDemo is good only while the object lives.
 * WinOfLevel needs no folder, just a loaded demo.
 */
#include "editor/test_run.h"

#include <stdexcept>
#include <system_error>

#include "demo/demo_file.h"
#include "engine/runner/hand_off_file.h"
#include "engine/runner/level_file.h"
#include "platform/files/game_folder.h"
#include "platform/files/own_temporary.h"
#include "platform/files/whole_file.h"

namespace zv::editor {
namespace fs = std::filesystem;
namespace {

constexpr int kTestRunLives = 3;
constexpr char kTestRunPrefix[] = "zorb-test-run";
constexpr char kRecordFolder[] = "demo";
// What the runner reads from the game folder besides the level and its music.
constexpr const char* kGameFiles[] = {"zorb.sfx", "Settings.CFG"};

// The music name comes out of the level's text, so it must pass as a plain file name before it is
// looked up in a folder. A name that fails, or an absent file, is skipped without an error.
void CopyIn(const fs::path& from, const std::string& name, const fs::path& to) {
  const dos::GameFolder folder(from);
  if (!dos::IsPlainFileName(name) || !folder.Exists(name)) return;  // the runner says what is missing
  try {
    dos::WriteWholeFile(to, name, folder.Read(name));
  } catch (const dos::FileError& error) {
    throw std::runtime_error(error.what());
  }
}

}  // namespace

TestRunFolder::TestRunFolder(const TestRunFiles& files) {
  try {
    dir_ = dos::MakeOwnFolder(dos::TemporaryFolder(), kTestRunPrefix);
  } catch (const dos::FileError& error) {
    throw std::runtime_error(std::string("no folder for the test run: ") + error.what());
  }
  recordDir_ = dir_ / kRecordFolder;
  try {
    fs::create_directory(recordDir_);
    dos::WriteWholeFile(dir_, LevelFileName(files.world), files.levelBytes);
    const HandOffValues fresh = {kTestRunLives, files.world, 0, 1, 1, 1, 1};
    dos::WriteWholeFile(dir_, kHandOffFile, HandOffText(fresh));
    LevelText level = LevelText::Parse(files.levelBytes);
    CopyIn(files.musicFolder, level.MusicFileName(), dir_);
    for (const char* name : kGameFiles) CopyIn(files.gameFolder, name, dir_);
  } catch (const std::exception& error) {
    // No destructor runs for an object whose constructor throws, so the half-filled folder is
    // removed here; the error code keeps a failed removal from hiding the first error.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    throw std::runtime_error(std::string("the test run cannot be laid out: ") + error.what());
  }
}

TestRunFolder::~TestRunFolder() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::optional<fs::path> TestRunFolder::RecordedDemo() const {
  std::error_code ec;
  // Directory order is unspecified: with several demos, whichever comes first is returned.
  for (fs::directory_iterator it(recordDir_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == kDemoExtension && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

std::string StartingAt(const LevelText& level, MapCell cell) {
  LevelText moved = level;
  moved.SetStart(cell);
  return moved.Bytes();
}

std::string ProofFileName(int world) {
  std::string name = LevelFileName(world);
  return name.substr(0, 3) + "PROOF" + std::string(kDemoExtension);
}

std::optional<long> WinOfLevel(const Demo& demo, int world, const std::string& levelBytes) {
  const DemoFile* level = FindFile(demo, LevelFileName(world));
  // The bytes must match exactly, so a run whose start cell StartingAt moved is no win of this
  // level.
  if (level == nullptr || level->bytes != levelBytes) return std::nullopt;
  const DemoSummary summary = Summarize(demo);
  if (summary.world != world || summary.outcome != "won") return std::nullopt;
  return summary.frames;
}

}  // namespace zv::editor
