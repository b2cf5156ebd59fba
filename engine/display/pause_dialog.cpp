// Esc during play: the game stops under a shaded playfield and asks "Wanna Quit?". The arrows
// switch between "No" and "Yes", Enter answers; "Yes" ends the level lost with no lives left.
#include "engine/display/pause_dialog.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/display/draw.h"
#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "platform/machine.h"

namespace zv {
namespace {

constexpr int kBoxTopRow = 9;
constexpr int kBoxCol = 30;
constexpr int kBoxForeground = dos::kYellow;
constexpr int kBoxBackground = dos::kBlue;

constexpr std::array<std::string_view, 7> kPauseBox = {
    "▄██████████████▄",
    "█▓   Paused   █▓",
    "█▓            █▓",
    "█▓Wanna Quit? █▓",
    "█▓            █▓",
    "█▓            █▓",
    "▀██████████████▀",
};

constexpr int kChoiceRow = 14;
constexpr int kNoCol = 33;
constexpr int kYesCol = 40;
constexpr int kSelectedForeground = dos::kBlink + dos::kWhite;
constexpr int kOtherForeground = dos::kWhite;

void DrawChoice(std::string_view text, int col, bool selected) {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(selected ? kSelectedForeground : kOtherForeground, kBoxBackground);
  screen.Locate(kChoiceRow, col);
  screen.Print(text);
}

}  // namespace

void PauseDialog() {
  dos::Machine& machine = dos::M();
  // A tick that falls due while the dialog is open is served as soon as it closes.
  machine.SetTimer(dos::Trap::Stopped);
  ShadePlayfield();
  machine.screen.Color(kBoxForeground, kBoxBackground);
  DrawBox(kPauseBox, kBoxTopRow, kBoxCol);
  game.pauseChoice = 0;
  for (;;) {
    const std::string key = machine.PollKey();
    if (key == dos::kKeyLeft || key == dos::kKeyRight) {
      game.pauseChoice = game.pauseChoice == 0 ? 1 : 0;
      PlayEffect(kEffectDialogMove);
    }
    DrawChoice("No", kNoCol, game.pauseChoice == 0);
    DrawChoice("Yes", kYesCol, game.pauseChoice == 1);
    if (key == dos::kKeyEnter) break;
  }
  PlayEffect(kEffectDialogClose);
  DrawLevel();
  if (game.pauseChoice == 1) {
    game.livesLeft = 1;  // the lost level takes this last one
    game.healthBar = kDeadHealthBar;
  }
  machine.SetTimer(dos::Trap::On);
}

}  // namespace zv
