// The pause dialog: the box over the shaded playfield, "No" and "Yes" switched by either arrow,
// Enter answering, every other key ignored, and the clock stopped while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/draw.h"
#include "engine/display/pause_dialog.h"
#include "engine/play/play.h"
#include "engine/state.h"
#include "tests/bombs/watched_machine.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

struct DialogCase {
  const char* why;
  std::vector<std::string> keys;
  bool quits;
  std::vector<std::string> sounds;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.why; }

const DialogCase kDialogCases[] = {
    {"Enter at once answers No", {dos::kKeyEnter}, false, {"sfx 0"}},
    {"Left, Enter answers Yes", {dos::kKeyLeft, dos::kKeyEnter}, true, {"sfx 2", "sfx 0"}},
    {"Right does the same as Left", {dos::kKeyRight, dos::kKeyEnter}, true, {"sfx 2", "sfx 0"}},
    {"two arrows lead back to No", {dos::kKeyLeft, dos::kKeyLeft, dos::kKeyEnter}, false, {"sfx 2", "sfx 2", "sfx 0"}},
    {"Left then Right is back at No too", {dos::kKeyLeft, dos::kKeyRight, dos::kKeyEnter}, false,
     {"sfx 2", "sfx 2", "sfx 0"}},
    {"Esc, letters, Up, Down and Space do nothing",
     {dos::kKeyEsc, "y", "Y", "n", dos::kKeyUp, dos::kKeyDown, " ", dos::kKeyEnter}, false, {"sfx 0"}},
    {"ignored keys keep the choice", {dos::kKeyLeft, dos::kKeyEsc, "n", dos::kKeyEnter}, true, {"sfx 2", "sfx 0"}},
};

class PauseDialogTest : public WatchedMachineTest, public ::testing::WithParamInterface<DialogCase> {
 protected:
  void OpenLevel() {
    game.backgroundColour = 0;
    ShowMap({"0000000000", "1111111111"});
    game.livesLeft = 3;
    level = dos::ScreenDump(screen());
  }
  std::string level;
};

TEST_P(PauseDialogTest, AnswersAsTheKeysSay) {
  const DialogCase& dialog = GetParam();
  OpenLevel();
  for (const std::string& key : dialog.keys) machine().keys.Push(key);
  std::vector<std::string> choicesShown;  // "No"/"Yes" selected, as seen at each poll
  onWait = [&] {
    const bool noBlinks = AttrAt(14, 33) == dos::Attribute(31, 1);
    const bool yesBlinks = AttrAt(14, 40) == dos::Attribute(31, 1);
    if (Text(14, 33, 34) == "No" && Text(14, 40, 42) == "Yes") {
      choicesShown.push_back(noBlinks && !yesBlinks ? "No" : yesBlinks && !noBlinks ? "Yes" : "both or none");
    }
  };
  PauseDialog();

  EXPECT_EQ(game.pauseChoice, dialog.quits ? 1 : 0);
  EXPECT_EQ(game.livesLeft, dialog.quits ? 1 : 3);
  EXPECT_EQ(game.healthBar, dialog.quits ? "0000" : "1111");
  EXPECT_EQ(Events(), dialog.sounds);
  EXPECT_TRUE(machine().keys.Empty());
  // The choices are drawn on every pass, so each poll after the first shows the choice as
  // the keys read so far have left it.
  std::vector<std::string> expected;
  bool yes = false;
  for (std::size_t i = 0; i + 1 < dialog.keys.size(); ++i) {
    if (dialog.keys[i] == dos::kKeyLeft || dialog.keys[i] == dos::kKeyRight) yes = !yes;
    expected.push_back(yes ? "Yes" : "No");
  }
  EXPECT_EQ(choicesShown, expected);
  EXPECT_EQ(dos::ScreenDump(screen()), level) << "closing draws the level again";
  EXPECT_EQ(machine().TimerState(), dos::Trap::On);
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseDialogTest, ::testing::ValuesIn(kDialogCases), ByWhy());

using PauseBoxTest = PauseDialogTest;

TEST_F(PauseBoxTest, BoxOverTheShadedPlayfield) {
  static const char* const kBox[] = {
      "▄██████████████▄", "█▓   Paused   █▓", "█▓            █▓", "█▓Wanna Quit? █▓",
      "█▓            █▓", "█▓            █▓", "▀██████████████▀",
  };
  OpenLevel();
  machine().keys.Push(dos::kKeyLeft);
  machine().keys.Push(dos::kKeyEnter);
  std::vector<dos::TextScreen> seen;
  onWait = [&] { seen.push_back(screen()); };
  PauseDialog();
  ASSERT_EQ(seen.size(), 2u);

  // At the first poll the box is there and the choices are not drawn yet.
  screen() = seen[0];
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Text(9 + i, 30, 45), kBox[i]) << "row " << 9 + i;
    for (int col = 30; col <= 45; ++col) EXPECT_EQ(AttrAt(9 + i, col), dos::Attribute(14, 1));
  }
  EXPECT_EQ(Text(3, 2, 2), " ") << "the shade";
  EXPECT_EQ(AttrAt(3, 2), dos::Attribute(7, 0)) << "row and column odd together: shaded";
  EXPECT_EQ(AttrAt(3, 1), dos::Attribute(2, 0)) << "the wall next to it shows through";

  // After the Left key "Yes" blinks in white and "No" is plain white.
  screen() = seen[1];
  EXPECT_EQ(Text(14, 30, 45), "█▓ No     Yes █▓");
  EXPECT_EQ(AttrAt(14, 33), dos::Attribute(15, 1));
  EXPECT_EQ(AttrAt(14, 34), dos::Attribute(15, 1));
  for (int col = 40; col <= 42; ++col) EXPECT_EQ(AttrAt(14, col), dos::Attribute(31, 1));
}

// However long the game stays paused, the clock loses at most the one second that fell due.
TEST_F(PauseBoxTest, PauseCostsAtMostOneSecond) {
  OpenLevel();
  machine().InstallTimer(1, TimerTick);
  machine().SetTimer(dos::Trap::On);
  machine().keys.Push(dos::kKeyEnter);
  bool waited = false;
  onWait = [&] {
    if (!waited) PassTicks(5 * 18);  // the player sits in the dialog for five seconds
    waited = true;
  };
  PauseDialog();
  EXPECT_EQ(game.timeLeft, 98);
  EXPECT_EQ(Events(), (std::vector<std::string>{"sfx 0", "tick 98"})) << "served at once after closing";
}

}  // namespace
}  // namespace zv::test
