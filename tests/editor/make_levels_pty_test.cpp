// Make Levels in a terminal, as a player starts it: the real zorb --edit on a pseudo-terminal,
// keys typed (Ctrl+Z undoing rather than suspending, the mouse as the terminal reports it), the
// screen read back through a terminal emulator; the level saved is won in the simulator with a
// key script, and F9 plays it in the real world, whose win is kept as the level's proof.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "demo/demo_file.h"
#include "editor/level_text.h"
#include "editor/test_run.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/given_back.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;
using editor::LevelText;

constexpr char kRight[] = "\x1b[C";
constexpr char kUp[] = "\x1b[A";
constexpr char kF2[] = "\x1bOQ";
constexpr char kF9[] = "\x1b[20~";
constexpr char kCtrlZ[] = "\x1a";

class MakeLevelsOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path build = ZV_BUILD_DIR;
    for (const char* program : {"zorb", "world", "zorbsim"}) fs::copy_file(build / "programs" / program, folder.path() / program);
    for (const char* name : {"zorb.sfx", "Settings.CFG", "BROOK.MUS"}) fs::copy_file(build / "game" / name, folder.path() / name);
  }
  void Start(const std::string& file) {
    before_ = pty.Modes();
    ProgramStart start;
    start.args = {"--edit", file};
    start.env = {"ZORB_DRIVE_C=" + folder.path().string()};
    zorb.emplace(pty, "./zorb", folder.path(), start);
  }
  // Reads the terminal until `done` holds; false after `seconds`.
  bool WaitFor(const std::function<bool()>& done, int seconds = 15) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      pty.TakeArrived(20);
      if (done()) return true;
    }
    return false;
  }
  bool WaitForScreen(const std::string& text, int seconds = 15) {
    return WaitFor([&] { return zorb->Shows(text); }, seconds);
  }
  // Keys as the keyboard sends them: the editor takes every key, however fast they come.
  void Type(const std::string& key, int times = 1) {
    for (int i = 0; i < times; ++i) pty.Type(key);
  }
  int ExitStatus() { return zorb->Ended() ? zorb->Status() : -1; }
  // The mouse's left button as xterm reports it (SGR): pressed, dragged or let go at a cell.
  static std::string Mouse(int button, int col, int row, bool release = false) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) + (release ? "m" : "M");
  }

  GameFolderFixture folder;
  PtyTerminal pty;
  std::optional<ProgramOnPty> zorb;  // the copy in the folder, as a player starts it there
  termios before_{};
};

TEST_F(MakeLevelsOnPty, ALevelDrawnInTheTerminalIsSavedAndWonByAKeyScript) {
  Start("001LEV.DAT");
  ASSERT_TRUE(WaitForScreen("Checker: 4 faults"));
  // The four diamonds right of the start (3,21), one after another.
  Type(kRight, 2);
  Type("WXYZ");
  ASSERT_TRUE(WaitForScreen("Checker: sound"));
  // Ctrl+Z undoes (the terminal is not given back) and Ctrl+Y redoes.
  Type("1");
  Type(kCtrlZ);
  ASSERT_TRUE(WaitForScreen("Undone."));
  // A wall with the mouse along row 15, dragged, then undone with one key.
  // Each report once the one before is drawn, as a hand moves a mouse.
  for (const auto& [event, at] : {std::pair{Mouse(0, 30, 15), "30,15"}, std::pair{Mouse(32, 31, 15), "31,15"},
                                  std::pair{Mouse(32, 35, 15), "35,15"}}) {
    Type(event);
    ASSERT_TRUE(WaitForScreen(std::string(at) + "  \"1\" wall, green"));
  }
  Type(Mouse(0, 35, 15, true));
  EXPECT_EQ(pty.At(15, 32).text, "\u2593") << "painted between the drag's reports";
  Type(kCtrlZ);
  EXPECT_TRUE(WaitFor([&] { return pty.At(15, 32).text == " " && pty.At(15, 35).text == " "; })) << "the stroke undone";
  Type(kF2);
  ASSERT_TRUE(WaitForScreen("Saved"));
  Type("\x1b");
  EXPECT_EQ(ExitStatus(), 0);
  ExpectTerminalGivenBack(pty, before_);

  LevelText expected = LevelText::Blank("BROOK.MUS");
  for (int i = 0; i < 4; ++i) expected.SetCell(5 + i, 21, "WXYZ"[i]);
  ASSERT_EQ(folder.Read("001LEV.DAT"), expected.Bytes());
  // zorbsim plays it as world does: four steps right.
  folder.Write("win.keys", "0 Right\n1 Right\n2 Right\n3 Right\n4 Right\n");
  const std::string command = "cd '" + folder.path().string() + "' && ./zorbsim --world 1 --keys win.keys --log run.log >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(folder.Read("run.log").find(" end won"), std::string::npos) << folder.Read("run.log");
}

TEST_F(MakeLevelsOnPty, F9PlaysTheLevelInTheTerminalAndItsWinIsKeptAsItsProof) {
  LevelText level = LevelText::Blank("BROOK.MUS");
  for (int i = 0; i < 4; ++i) level.SetCell(4 + i, 21, "WXYZ"[i]);
  folder.Write("001LEV.DAT", level.Bytes());
  const auto files = folder.Snapshot();
  Start("001LEV.DAT");
  ASSERT_TRUE(WaitForScreen("Checker: sound"));
  Type(kF9);
  ASSERT_TRUE(WaitForScreen("Time:"));
  ASSERT_TRUE(WaitFor([&] { return pty.Row(21).find("\u2666\u2666\u2666\u2666") != std::string::npos; })) << pty.Row(21);
  // One step at a time, each once the player has taken its diamond: keys typed faster than
  // the game reads them are dropped as a key held down.
  for (int col = 4; col <= 7; ++col) {
    pty.Type(kRight);
    ASSERT_TRUE(WaitFor([&] { return pty.At(21, col).text != "\u2666"; })) << "the diamond at " << col << ",21 taken";
  }
  ASSERT_TRUE(WaitForScreen("proof demo kept", 30)) << pty.Row(23);
  EXPECT_TRUE(WaitForScreen("3,21  \"0\" open ground")) << "back at the same place";
  Type("\x1b");
  EXPECT_EQ(ExitStatus(), 0);
  ASSERT_TRUE(folder.Exists(editor::ProofFileName(1)));
  EXPECT_TRUE(editor::WinOfLevel(ParseDemo(folder.Read(editor::ProofFileName(1)), "proof"), 1, level.Bytes()));
  auto now = folder.Snapshot();
  now.erase(editor::ProofFileName(1));
  EXPECT_EQ(now, files) << "the game folder is not written but for the proof: no TEMP.DAT, no demos";
  const std::string replay = "cd '" + folder.path().string() + "' && ./zorbsim --replay " + editor::ProofFileName(1) + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(replay.c_str()), 0) << "the proof replays to its end";
}

}  // namespace
}  // namespace zv::test
