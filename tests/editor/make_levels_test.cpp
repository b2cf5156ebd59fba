// Make Levels played as a player plays it: keys (and the mouse's pointer keys) at the launcher
// on the virtual machine, the screen read back cell by cell, the level saved and then won in
// the simulator as world plays it; F9 played by a runner that runs the real runner in this
// process, recording its demo, so that the best win is kept as the level's proof.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "editor/aside_machine.h"
#include "editor/level_text.h"
#include "editor/test_run.h"
#include "launcher/child_program.h"
#include "launcher/launcher.h"
#include "platform/keyboard/drawing_keys.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "simulator/replay.h"
#include "simulator/simulator.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;
using editor::LevelText;
using editor::MapCell;

const std::string kUp = dos::kKeyUp, kDown = dos::kKeyDown, kLeft = dos::kKeyLeft, kRight = dos::kKeyRight;
const std::string kEnter = dos::kKeyEnter, kEsc = dos::kKeyEsc;

// Types the next key of the script whenever the buffer is empty at a wait's end in the editor,
// as a player who does not wait for the searches behind the drawing, and when a waiting loop
// finds the buffer empty; keeps the screen as it was then. Once
// the keys are used up, the run ends when a waiting loop finds nothing more to do (the searches
// over): the last screen is the one the player is left with.
class ScriptedHost : public dos::VirtualHost {
 public:
  void TakeKeys(dos::KeyBuffer& keys) override {
    dos::VirtualHost::TakeKeys(keys);
    if (dos::DrawingKeysOn() && keys.Empty() && !script.empty()) Type(keys);
  }
  void AfterPoll(bool gotKey) override {
    if (gotKey) return;
    if (script.empty()) {
      screens.push_back(dos::M().screen);
      throw dos::RunStopped{3};
    }
    Type(dos::M().keys);
  }
  std::deque<std::string> script;
  std::vector<dos::TextScreen> screens;

 private:
  void Type(dos::KeyBuffer& keys) {
    screens.push_back(dos::M().screen);
    keys.Push(script.front());
    script.pop_front();
  }
};

struct NoHandover : launcher::ScreenHandover {
  void PutAway() override {}
  void TakeUp() override {}
  launcher::DisplayPlaces Places() const override { return {true, true}; }
};

// The game's runners in this process, as a page runs them: F9's world in the simulator with
// the keys `play` gives for its level, recording a demo where ZORB_RECORD says; zorbsim's check
// of a demo is its replay.
class SimulatedRunner : public launcher::ProgramRunner {
 public:
  launcher::ChildResult Run(const std::string& name, const std::vector<std::string>& args, const launcher::ChildSetup& setup) override {
    launcher::ChildResult result;
    result.started = true;
    runs.push_back(name);
    editor::AsideMachine aside;
    if (name == "zorbsim") {
      std::string report;
      aside.Run([&] { result.exitStatus = ReplayDemoFile(args.at(1), SimOptions{}, false, report); });
      return result;
    }
    std::string record;
    for (const std::string& change : setup.environment) {
      if (change.rfind("ZORB_RECORD=", 0) == 0) record = change.substr(12);
    }
    level = ReadAll(setup.dir / "001LEV.DAT");
    handOff = ReadAll(setup.dir / "TEMP.DAT");
    SimOptions options;
    options.dir = setup.dir;
    UseKeyScript(options, ReadKeyScript(play));
    options.maxFrames = 400;
    SimResult sim;
    aside.Run([&] { sim = Simulate(options); });
    result.exitStatus = sim.exitStatus;
    // The simulator's host keeps no journal of keys: the demo holds the script's, as given.
    Demo demo = sim.run;
    demo.keys = ReadKeyScript(play);
    if (!record.empty() && sim.exitStatus == 0) WriteDemo(record, demo);
    return result;
  }
  bool Has(const std::string&) const override { return true; }
  std::string Identity(const std::string& name) const override { return "simulated " + name; }

  std::string play;  // a key script of @CYCLE lines, the keys as the keyboard gives them (recorded)
  std::vector<std::string> runs;
  std::string level;
  std::string handOff;
};

class MakeLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sound = dos::OpenVirtualSound(host, std::nullopt);
    dos::M().screen = dos::TextScreen{};
    attached.emplace(dos::M(), host, sound->fm(), sound->speaker());
    dos::M().folder = dos::GameFolder(game.path());
    for (const char* name : {"zorb.sfx", "Settings.CFG", "MEADOW.MUS", "BROOK.MUS"}) {
      game.Write(name, ReadAll(fs::path(ZV_DATA_DIR) / name));
    }
    ::setenv("ZORB_DRIVE_C", drive.path().c_str(), 1);
  }
  void TearDown() override {
    attached.reset();
    ::unsetenv("ZORB_DRIVE_C");
  }
  // zorb --edit FILE (or without one: the packs to choose from) with these keys; the status
  // it ends with (3: the keys ran out).
  int Edit(const std::optional<fs::path>& file, const std::vector<std::string>& keys) {
    host.script.assign(keys.begin(), keys.end());
    try {
      return launcher::RunLevelEditorAlone(handover, file);
    } catch (const dos::RunStopped& stop) {
      return stop.exitStatus;
    }
  }
  // The whole launcher, its programs run by `runner`.
  int Launch(const std::vector<std::string>& keys) {
    host.script.assign(keys.begin(), keys.end());
    try {
      return launcher::RunLauncher(handover, runner);
    } catch (const dos::RunStopped& stop) {
      return stop.exitStatus;
    }
  }
  const dos::TextScreen& Last() const { return host.screens.back(); }
  static std::string Row(const dos::TextScreen& screen, int row) {
    std::string text;
    for (int col = 1; col <= dos::kScreenCols; ++col) text += static_cast<char>(screen.At(row, col).ch);
    return text;
  }
  bool Shown(const std::string& text) const {
    for (const dos::TextScreen& screen : host.screens) {
      for (int row = 1; row <= dos::kScreenRows; ++row) {
        if (Row(screen, row).find(text) != std::string::npos) return true;
      }
    }
    return false;
  }
  fs::path Level() const { return game.path() / "001LEV.DAT"; }

  GameFolderFixture game;
  GameFolderFixture drive;
  ScriptedHost host;
  std::unique_ptr<dos::SoundParts> sound;
  std::optional<dos::AttachedMachine> attached;
  NoHandover handover;
  SimulatedRunner runner;
};

std::vector<std::string> Times(int n, const std::string& key) { return std::vector<std::string>(static_cast<std::size_t>(n), key); }

std::vector<std::string> Then(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

std::vector<std::string> Typed(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

// From the blank level's start (3,21), the four diamonds along the floor to the right, saved.
std::vector<std::string> DrawFourDiamonds() {
  std::vector<std::string> keys = Times(2, kRight);            // at 5,21
  keys = Then(keys, Typed("W"));                               // painted; the cursor at 6,21
  keys = Then(keys, Then(Times(4, kRight), Typed("X")));       // 10,21
  keys = Then(keys, Then(Times(4, kRight), Typed("Y")));       // 15,21
  keys = Then(keys, Then(Times(4, kRight), Typed("Z")));       // 20,21
  return Then(keys, {dos::kKeyF2});
}

TEST_F(MakeLevelsTest, ALevelDrawnByKeysIsSavedAndWonInWorld) {
  EXPECT_EQ(Edit(Level(), Then(DrawFourDiamonds(), {kEsc})), 0);
  ASSERT_TRUE(game.Exists("001LEV.DAT"));
  const std::string bytes = game.Read("001LEV.DAT");
  LevelText expected = LevelText::Blank("BROOK.MUS");
  for (int col : {5, 10, 15, 20}) expected.SetCell(col, 21, "WXYZ"[(col - 5) / 5]);
  EXPECT_EQ(bytes, expected.Bytes()) << "the level file as the runner reads it";
  EXPECT_TRUE(Shown("Saved")) << "said so";

  // world plays it: a step a frame to the right takes the four diamonds.
  game.Write("TEMP.DAT", " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  SimOptions options;
  options.dir = game.path();
  options.keys = ParseKeyScript("0 Right\n1 Right\n2 Right\n3 Right\n4 Right\n5 Right\n6 Right\n7 Right\n8 Right\n9 Right\n"
                                "10 Right\n11 Right\n12 Right\n13 Right\n14 Right\n15 Right\n16 Right\n");
  options.maxFrames = 300;
  SimResult result;
  editor::AsideMachine aside;
  aside.Run([&] { result = Simulate(options); });
  ASSERT_EQ(result.exitStatus, 0) << result.error;
  EXPECT_NE(result.log.find(" end won"), std::string::npos) << result.log;
}

TEST_F(MakeLevelsTest, TheStatusLineNamesTheCellItsCodeAndTheVerdict) {
  Edit(Level(), Then(Times(2, kRight), Typed("W")));
  const dos::TextScreen& drawn = Last();
  EXPECT_NE(Row(drawn, 1).find("6,21  \"0\" open ground"), std::string::npos) << Row(drawn, 1);
  EXPECT_NE(Row(drawn, 1).find("Checker: 3 faults"), std::string::npos) << Row(drawn, 1) << "\nthree diamonds missing";
  EXPECT_NE(Row(drawn, 23).find("no diamond \"X\""), std::string::npos) << Row(drawn, 23);
  EXPECT_EQ(drawn.At(21, 5).ch, 0x04) << "the diamond drawn as the game draws it";
}

// Each fault painted with the keys is shown at its cell: a red cell, and with the cursor on it
// the finding below the map.
struct PaintedFault {
  const char* why;
  std::vector<std::string> keys;  // from a sound level's start, 3,21; the cursor ends on the cell
  MapCell cell;
  const char* words;
};

void PrintTo(const PaintedFault& c, std::ostream* os) { *os << c.why; }

const PaintedFault kPaintedFaults[] = {
    {"a comma ends the map line", Then(Typed(","), {kLeft}), {3, 21}, "comma"},
    {"a code the game does not draw", Then(Then(Times(5, kUp), Typed("w")), {kLeft}), {3, 16}, "\"w\" is not a level code"},
    {"a blank at a line's start is dropped", Then(Then(Then(Times(2, kLeft), Times(3, kUp)), Typed(" ")), {kLeft}), {1, 18},
     "starts with a blank"},
    {"a teleporter without its exit", Then(Then(Times(30, kRight), Typed("I")), {kLeft}), {33, 21}, "no exit"},
    {"a second diamond", Then(Then(Times(40, kRight), Typed("W")), {kLeft}), {43, 21}, "second diamond"},
    {"the start walled in", Then(Then(Times(4, kRight), Typed("1")), {kLeft, dos::kKeyF3}), {7, 21}, "inside a wall"},
    {"the start at the edge", {dos::kKeyEnd, dos::kKeyF3}, {78, 21}, "start column"},
    {"a diamond no route reaches",
     Then(Then(Then(Then(Then(Then(Times(7, kRight), Typed("3")), Then(Times(1, kRight), Typed("3"))), Then(Times(3, kLeft), {kUp})),
                    Typed("333")),
               Then(Times(3, kLeft), {kUp})),
          Then(Typed("333"), Then(Times(2, kLeft), Times(2, kDown)))),
     {11, 21}, "cannot be reached"},
};

class PaintedFaults : public MakeLevelsTest, public ::testing::WithParamInterface<PaintedFault> {};

TEST_P(PaintedFaults, AreShownAtTheirCells) {
  const PaintedFault& c = GetParam();
  // A sound level: the four diamonds along the floor.
  LevelText level = LevelText::Blank("BROOK.MUS");
  for (int col : {11, 21, 31, 41}) level.SetCell(col, 21, "WXYZ"[(col - 11) / 10]);
  game.Write("001LEV.DAT", level.Bytes());
  Edit(Level(), c.keys);
  const dos::TextScreen& shown = Last();
  const std::uint8_t background = shown.At(c.cell.row, c.cell.col).attr >> 4 & 7;
  EXPECT_EQ(background, dos::kLightGrey) << "the cursor is on it";
  EXPECT_NE(Row(shown, 23).find("Here: "), std::string::npos) << Row(shown, 23);
  EXPECT_NE(Row(shown, 23).find(c.words), std::string::npos) << Row(shown, 23);
  // One key more, and the cursor off it: the cell itself is marked.
  host.screens.clear();
  Edit(Level(), Then(c.keys, {c.cell.col < 78 ? kRight : kLeft}));
  EXPECT_EQ(Last().At(c.cell.row, c.cell.col).attr >> 4 & 7, dos::kRed) << Row(Last(), 23);
}

INSTANTIATE_TEST_SUITE_P(Table, PaintedFaults, ::testing::ValuesIn(kPaintedFaults), ByWhy());

TEST_F(MakeLevelsTest, UndoAndRedoGoBackAndForthThroughTheKeys) {
  const std::vector<std::string> paint = Then(Times(2, kRight), Typed("WXYZ"));  // 5 to 8 on row 21
  Edit(Level(), Then(paint, {dos::kKeyCtrlZ, dos::kKeyCtrlZ, dos::kKeyCtrlZ}));
  EXPECT_EQ(Last().At(21, 5).ch, 0x04);
  EXPECT_EQ(Last().At(21, 6).ch, ' ') << "X undone";
  host.screens.clear();
  Edit(Level(), Then(paint, {dos::kKeyCtrlZ, dos::kKeyCtrlZ, dos::kKeyCtrlZ, dos::kKeyCtrlY, dos::kKeyCtrlY}));
  EXPECT_EQ(Last().At(21, 7).ch, 0x04) << "Y redone";
  EXPECT_EQ(Last().At(21, 8).ch, ' ') << "Z still undone";
}

TEST_F(MakeLevelsTest, RectanglesAreFilledCopiedPastedAndCleared) {
  // A 3 by 2 block of wall, copied, pasted further right, then the first one cleared.
  const std::vector<std::string> keys = {dos::kKeyF6, kRight, kRight, kUp, "1",                      // filled 3,20 to 5,21
                                         kLeft, kLeft, dos::kKeyF6, kRight, kRight, kDown, dos::kKeyF7,  // copied
                                         kRight, kRight, kRight, kUp, dos::kKeyF8,                      // pasted at 8,20
                                         kLeft, kLeft, kLeft, kLeft, kLeft, dos::kKeyF6, kRight, kRight, kDown, dos::kKeyDelete};
  Edit(Level(), keys);
  const dos::TextScreen& shown = Last();
  for (int row = 20; row <= 21; ++row) {
    for (int col = 8; col <= 10; ++col) EXPECT_EQ(shown.At(row, col).ch, 0xB2) << col << "," << row << " pasted";
    for (int col = 4; col <= 5; ++col) EXPECT_EQ(shown.At(row, col).ch, ' ') << col << "," << row << " cleared";
  }
}

TEST_F(MakeLevelsTest, TheMousePaintsTheLastCodeAlongADragAsOneStep) {
  using Kind = dos::PointerKey::Kind;
  auto pointer = [](Kind kind, int col, int row) { return dos::PointerKeyText({kind, col, row}); };
  const std::vector<std::string> keys = {kRight, "2",  // the last code: yellow wall (painted at 4,21)
                                         pointer(Kind::kPress, 10, 12), pointer(Kind::kDrag, 15, 12),  // a fast drag
                                         pointer(Kind::kDrag, 15, 14), pointer(Kind::kRelease, 15, 14)};
  Edit(Level(), keys);
  for (int col = 10; col <= 15; ++col) EXPECT_EQ(Last().At(12, col).ch, 0xB2) << col << ": no gap";
  EXPECT_EQ(Last().At(13, 15).ch, 0xB2);
  EXPECT_EQ(Last().At(14, 15).ch, 0xB2);
  host.screens.clear();
  Edit(Level(), Then(keys, {dos::kKeyCtrlZ}));
  for (int col = 10; col <= 15; ++col) EXPECT_EQ(Last().At(12, col).ch, ' ') << col << ": the stroke undone whole";
  EXPECT_EQ(Last().At(21, 4).ch, 0xB2) << "the key's own paint stays";
}

TEST_F(MakeLevelsTest, ThePaletteGivesTheCodesNoKeyTypes) {
  // Tab (the palette opens on the last code painted, "1"), down to the bomb supply, Enter.
  Edit(Level(), Then(Then({dos::kKeyTab}, Times(19, kDown)), {kEnter, kRight, kEnter, kRight, dos::kKeyF2}));
  const LevelText saved = LevelText::Parse(game.Read("001LEV.DAT"));
  EXPECT_EQ(saved.Cell(3, 21), '\xA2');
  EXPECT_EQ(saved.Cell(4, 21), '\xA2') << "Enter paints it again";
}

TEST_F(MakeLevelsTest, LeavingWithChangesAsksFirst) {
  Edit(Level(), Then(Typed("W"), {kEsc, kDown, kEnter}));  // leave them unsaved
  EXPECT_TRUE(Shown("The level has changes"));
  EXPECT_FALSE(game.Exists("001LEV.DAT"));
  host.screens.clear();
  EXPECT_EQ(Edit(Level(), Then(Typed("W"), {kEsc, kEnter})), 0);  // save them and leave
  EXPECT_EQ(LevelText::Parse(game.Read("001LEV.DAT")).Cell(3, 21), 'W');
}

// A new pack goes into the list by its name's order: back from it, the choice is on it, not on
// the pack that took its place in the list.
TEST_F(MakeLevelsTest, BackFromANewPackTheChoiceIsOnIt) {
  fs::create_directories(drive.path() / "Backups" / "ZZTOP");
  drive.Write("Backups/ZZTOP/001LEV.DAT", LevelText::Blank("BROOK.MUS").Bytes());
  // Down twice to "A new pack...", named ABC, world 1 drawn and saved; Esc back to the packs.
  const std::vector<std::string> keys =
      Then(Then({kDown, kDown, kEnter}, Typed("ABC")), {kEnter, kEnter, dos::kKeyF2, kEsc, kEsc, kEsc});
  EXPECT_EQ(Edit(std::nullopt, keys), 0);
  const auto text = [](const dos::TextScreen& screen) {
    std::string rows;
    for (int row = 1; row <= dos::kScreenRows; ++row) rows += Row(screen, row) + "\n";
    return rows;
  };
  std::string lastPacks;
  for (const dos::TextScreen& screen : host.screens) {
    if (text(screen).find("which pack?") != std::string::npos) lastPacks = text(screen);
  }
  EXPECT_NE(lastPacks.find("\x10 Pack ABC"), std::string::npos) << lastPacks;
  ASSERT_TRUE(drive.Exists("Backups/ABC/001LEV.DAT"));
}

TEST_F(MakeLevelsTest, AShippedLevelLoadedAndSavedIsTheSameFile) {
  for (int world = 1; world <= 10; ++world) {
    char name[16];
    std::snprintf(name, sizeof name, "%03dLEV.DAT", world);
    const std::string shipped = ReadAll(fs::path(ZV_DATA_DIR) / name);
    game.Write(name, shipped);
    // A change and its undo: the level as loaded, saved again.
    Edit(game.path() / name, {"5", dos::kKeyCtrlZ, dos::kKeyF2, kEsc});
    EXPECT_EQ(game.Read(name), shipped) << name;
  }
}

TEST_F(MakeLevelsTest, AFileTheEditorCannotWriteBackIsRefusedAndLeftAlone) {
  std::string bytes = LevelText::Blank("BROOK.MUS").Bytes();
  bytes.insert(78, "33");  // the first map line 80 long
  game.Write("001LEV.DAT", bytes);
  EXPECT_EQ(Edit(Level(), {kEnter}), 1);
  EXPECT_TRUE(Shown("Cannot edit 001LEV.DAT"));
  EXPECT_TRUE(Shown("map line 1 has 2 characters beyond"));
  EXPECT_EQ(game.Read("001LEV.DAT"), bytes);
}

// Right five times, one a frame and `pause` frames more between them, from the second frame on.
std::string Steps(int pause) {
  constexpr long kFrameCycles = 65536;  // one PC tick
  std::string script;
  for (int step = 0; step < 5; ++step) script += "@" + std::to_string((1 + step * (pause + 1)) * kFrameCycles) + " Right\n";
  return script;
}

TEST_F(MakeLevelsTest, F9PlaysTheLevelInAFolderOfItsOwnAndKeepsTheBestWinAsItsProof) {
  LevelText level = LevelText::Blank("BROOK.MUS");
  for (int col : {5, 6, 7, 8}) level.SetCell(col, 21, "WXYZ"[col - 5]);
  game.Write("001LEV.DAT", level.Bytes());
  const auto before = game.Snapshot();
  runner.play = Steps(0);
  // Main menu: Make Levels, the game's own levels, world 1; F9; then leave and go back.
  Launch(Then(Then(Times(6, kDown), {kEnter, kEnter, kEnter, dos::kKeyF9}), {kEsc, kEsc, kEsc}));
  EXPECT_EQ(runner.runs, (std::vector<std::string>{"world", "zorbsim"})) << "played, and its demo checked";
  EXPECT_EQ(runner.level, level.Bytes()) << "the level as edited";
  EXPECT_EQ(runner.handOff, " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n") << "a fresh world";
  EXPECT_TRUE(Shown("Won in ")) << "back in the editor";
  EXPECT_TRUE(Shown("proof demo kept")) << [&] {
    std::string all;
    for (const auto& screen : host.screens) all += Row(screen, 23) + "\n";
    return all;
  }();
  ASSERT_TRUE(game.Exists(editor::ProofFileName(1)));
  const Demo proof = ParseDemo(game.Read(editor::ProofFileName(1)), "proof");
  EXPECT_TRUE(editor::WinOfLevel(proof, 1, level.Bytes()));
  auto after = game.Snapshot();
  after.erase(editor::ProofFileName(1));
  EXPECT_EQ(after, before) << "nothing else of the game folder written";

  // A slower win keeps the proof as it was.
  host.screens.clear();
  runner.runs.clear();
  runner.play = Steps(10);
  Launch(Then(Then(Times(6, kDown), {kEnter, kEnter, kEnter, dos::kKeyF9}), {kEsc, kEsc, kEsc}));
  EXPECT_TRUE(Shown("the proof stays"));
  EXPECT_EQ(game.Read(editor::ProofFileName(1)), DemoText(proof));
}

TEST_F(MakeLevelsTest, F10PlaysFromTheCursorAndKeepsNoProof) {
  LevelText level = LevelText::Blank("BROOK.MUS");
  for (int col : {30, 31, 32, 33}) level.SetCell(col, 21, "WXYZ"[col - 30]);
  game.Write("001LEV.DAT", level.Bytes());
  runner.play = Steps(0);
  Launch(Then(Then(Then(Times(6, kDown), {kEnter, kEnter, kEnter}), Times(26, kRight)), {dos::kKeyF10, kEsc, kEsc, kEsc}));
  EXPECT_EQ(LevelText::Parse(runner.level).Start(), (MapCell{29, 21}));
  EXPECT_TRUE(Shown("a proof is won from the level's start"));
  EXPECT_FALSE(game.Exists(editor::ProofFileName(1)));
}

}  // namespace
}  // namespace zv::test
