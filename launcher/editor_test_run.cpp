// F9: the level played as the runner plays it, in a folder of its own, recorded; the best win
// from the level's start kept as its proof (level_editor_session.h).
#include <filesystem>
#include <optional>

#include "demo/demo_file.h"
#include "editor/level_files.h"
#include "editor/test_run.h"
#include "engine/runner/main_sequence.h"
#include "launcher/child_program.h"
#include "launcher/launcher.h"
#include "launcher/level_editor_session.h"
#include "launcher/records.h"
#include "launcher/standing.h"
#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"
#include "platform/files/whole_file.h"
#include "platform/machine.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

// Text without a line break comes back whole, since find() then gives npos and substr() takes
// everything.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

void EditorSession::Play(bool fromCursor) {
  const editor::LevelText& level = editing_.level();
  const std::string levelBytes = level.Bytes();
  // Two sets of bytes are kept apart: `bytes` is what the run plays, `levelBytes` the level as
  // edited, against which a proof is judged.
  const std::string bytes = fromCursor ? editor::StartingAt(level, view_.cursor) : levelBytes;
  const fs::path gameDir = dos::M().folder.dir();
  // The optional lets the folder be made inside the try and still live to the end of the function,
  // after the recorded demo has been read and replayed.
  std::optional<editor::TestRunFolder> run;
  try {
    run.emplace(editor::TestRunFiles{place_.world, bytes, editor::FolderHolding(place_.musicFolders, level.MusicFileName()), gameDir});
  } catch (const std::runtime_error& error) {
    view_.note = error.what();
    return;
  }
  ChildSetup setup;
  setup.dir = run->dir();
  // Recording is pointed at the run's own folder, and a replay variable inherited from the
  // launcher is removed so that it does not reach the runner.
  setup.environment = {SetVariable(dos::kRecordVariable, run->recordDir().string()), RemoveVariable(dos::kReplayVariable)};
  const std::string program = place_.world == kFinaleWorld ? "finale" : "world";
  // The runner gets the keys of play alone, as always.
  drawingKeys_.reset();
  const ChildResult result = RunHandedOver(display_, program, {kLaunchSwitch}, setup);
  // Taken up again before any of the returns below, so the editor has its drawing keys back
  // whether the run was won, stopped or never started.
  drawingKeys_.emplace();
  if (result.wentBack) return;
  if (!result.ok()) {
    // A runner that ends with status 3 and a report gives "world stopped (status 3): " and the
    // report's first line.
    view_.note = program + (result.started ? " stopped (status " + std::to_string(result.exitStatus) + ")" : " could not be started") +
                 (result.report.empty() ? "" : ": " + FirstLine(result.report));
    return;
  }
  const std::optional<fs::path> recorded = run->RecordedDemo();
  if (!recorded) {
    view_.note = "Played; no demo was recorded.";
    return;
  }
  Demo demo;
  try {
    demo = ReadDemo(*recorded);
  } catch (const DemoError& error) {
    view_.note = std::string("The test run's demo cannot be read: ") + error.what();
    return;
  }
  const DemoSummary summary = Summarize(demo);
  if (summary.outcome != "won") {
    view_.note = summary.outcome == "lost" ? "Lost after " + WinSeconds(summary.frames) + " s." : "Left before the end.";
    return;
  }
  const std::string won = "Won in " + WinSeconds(summary.frames) + " s";
  // Judged against the edited level even when the run began at the cursor; without a result the
  // win is told but proves nothing.
  const std::optional<long> proof = editor::WinOfLevel(demo, place_.world, levelBytes);
  if (!proof) {
    view_.note = won + " from " + std::to_string(view_.cursor.col) + "," + std::to_string(view_.cursor.row) +
                 "; a proof is won from the level's start.";
    return;
  }
  // Only a faster win replaces a proof of these same bytes: against 900 frames, another 900
  // changes nothing and 899 goes on. A proof of other bytes does not stand in the way.
  if (proof_ && proof_->levelBytes == levelBytes && proof_->frames <= *proof) {
    view_.note = won + "; the proof stays: " + WinSeconds(proof_->frames) + " s.";
    return;
  }
  // A proof replays to the very end it recorded.
  if (!ReplayCheck(gameDir)(*recorded)) {
    view_.note = won + ", but its demo does not replay the same: no proof kept.";
    return;
  }
  // Starts as not kept. With unsaved changes it waits in memory until Save() calls KeepProof(),
  // and the note says which of the two happened.
  proof_ = LevelProof{DemoText(demo), *proof, levelBytes, false};
  if (!editing_.Unsaved()) KeepProof();
  view_.note = won + (proof_->kept ? ", proof demo kept." : ", proof demo kept (saved with the level).");
}

// A proof kept beside the level, when it proves the level as it stands.
void EditorSession::ReadKeptProof() {
  const std::string name = editor::ProofFileName(place_.world);
  const dos::GameFolder folder(place_.folder);
  if (!folder.Exists(name)) return;
  try {
    const Demo demo = ParseDemo(folder.Read(name), name);
    const std::string bytes = editing_.level().Bytes();
    if (const std::optional<long> frames = editor::WinOfLevel(demo, place_.world, bytes)) {
      // Taken only when the demo wins the level's present bytes, and marked as kept because it
      // came from the file, so KeepProof() does not write it again.
      proof_ = LevelProof{DemoText(demo), *frames, bytes, true};
    }
  } catch (const std::exception&) {
    // Damaged, or too big to be a demo: another win replaces it.
  }
}

// Writes the proof only if it is not yet kept, belongs to the level's present bytes and those are
// saved, so the proof goes beside the level it was won on. An edit made after the win makes the
// bytes differ and holds it back.
void EditorSession::KeepProof() {
  if (!proof_ || proof_->kept || proof_->levelBytes != editing_.level().Bytes() || editing_.Unsaved()) return;
  try {
    dos::WriteWholeFile(place_.folder, editor::ProofFileName(place_.world), proof_->demoText);
    // Set only after the write succeeded, so a proof that could not be written is tried again at
    // the next save.
    proof_->kept = true;
  } catch (const dos::FileError& error) {
    view_.note = std::string("The proof is not kept: ") + error.what();
  }
}

}  // namespace zv::launcher
