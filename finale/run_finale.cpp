// finale: world's main sequence with the boss set up and drawn before play, the opening tune,
// and the fanfare in place of the bonus tally.
#include "engine/display/draw.h"
#include "engine/display/status_line.h"
#include "engine/play/play.h"
#include "engine/runner/main_sequence.h"
#include "engine/variant.h"
#include "finale/boss.h"
#include "finale/finale.h"
#include "finale/refusal_screen.h"
#include "finale/tunes.h"
#include "platform/machine.h"

namespace zv {
namespace {

// COLOR 0, 15: a background keeps only its low three bits, so this is light grey.
constexpr int kLightGreyBackground = dos::kWhite;

}  // namespace

void UseFinaleVariant() {
  variant = RunnerVariant{};
  variant.finale = true;
  variant.moveBoss = MoveBoss;
  variant.advanceBoss = AdvanceBossPattern;
  variant.playEnding = PlayEnding;
}

int RunFinale(std::string_view commandLine) {
  UseFinaleVariant();
  dos::Machine& machine = dos::M();
  machine.screen.Color(dos::kBlack, kLightGreyBackground);
  machine.screen.Cls();
  if (!LaunchSwitchMatches(commandLine)) {
    ShowRefusalScreen();
    return 0;
  }
  StartRun();
  SetBossStartValues();
  DrawLevel();
  DrawStatusLine();
  MoveBoss();  // the boss stands on screen before the first frame
  DrawPlayer();
  PlayOpeningTune();
  PlayAndCloseRunner();
  return 0;
}

}  // namespace zv
