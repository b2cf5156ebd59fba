/*
 * Plays a level frame by frame and books its result. Pending events are served between the steps
 * of a frame, while the end of the level is tested only between whole frames. The heart bar
 * decides the outcome: if it equals kDeadHealthBar when the loop ends, the level is lost, even if
 * the boss fell in the same frame.
 */
#include <string_view>

#include "engine/actors/actors.h"
#include "engine/display/status_line.h"
#include "engine/event_log.h"
#include "engine/play/bonus_tally.h"
#include "engine/play/play.h"
#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "platform/machine.h"

namespace zv {
namespace {

bool LoopGoesOn() {
  // The last world ends on the hearts or the boss alone; levelOver does not end it.
  if (variant.finale) return game.healthBar != kDeadHealthBar && game.bossHealth != kBossDefeated;
  return game.levelOver == 0;
}

void PlayFrame() {
  dos::Machine& machine = dos::M();
  // Kept because frameCount goes up before EndFrame, which must get the same number as BeginFrame.
  const long frame = game.frameCount;
  machine.BeginFrame(frame);
  machine.ServeEvents();
  DrawStatusLine();
  machine.ServeEvents();
  SweepActors();
  machine.ServeEvents();
  UpdatePlayer();
  machine.ServeEvents();
  if (variant.finale && game.frameCount % 2 == 0 && variant.moveBoss) {
    variant.moveBoss();
    machine.ServeEvents();
  }
  game.frameCount += 1;
  AdvancePatterns();
  if (variant.finale && variant.advanceBoss) variant.advanceBoss();
  machine.ServeEvents();
  if (game.healthBar == kDeadHealthBar) game.levelOver = 1;
  if (game.timeLeft <= 5) PlayEffect(kEffectWarning);
  // This comes after the levelOver test, so outside the finale a run-out clock ends the level one
  // frame later.
  if (game.timeLeft <= 0) game.healthBar = kDeadHealthBar;
  machine.EndFrame(frame);
}

}  // namespace

void PlayLevel() {
  PlayFrame();
  GoOnPlayingLevel();
}

void GoOnPlayingLevel() {
  dos::Machine& machine = dos::M();
  while (LoopGoesOn()) PlayFrame();

  machine.SetMusicEvents(dos::Trap::Off);
  // The timer must be off before the bonus tally, which counts timeLeft down itself.
  machine.SetTimer(dos::Trap::Off);
  const bool lost = game.healthBar == kDeadHealthBar;
  LogEvent(lost ? "end lost" : "end won");
  if (lost) {
    game.livesLeft -= 1;
  } else {
    if (variant.finale) {
      if (variant.playEnding) variant.playEnding();
    } else {
      ShowBonusTally();
    }
    game.worldNumber += 1;
  }
  machine.PlayOver();
}

}  // namespace zv
