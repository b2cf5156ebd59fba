/*
 * Takes one world from the launch check to the closing hand-off. A wrong switch ends the run
 * before any file is read; otherwise the world is loaded, drawn, played and closed in that order.
 * The steps share their data through the game state, so each relies on what earlier ones left
 * there.
 */
#include "engine/runner/main_sequence.h"

#include "engine/display/draw.h"
#include "engine/display/status_line.h"
#include "engine/play/play.h"
#include "engine/random.h"
#include "engine/runner/hand_off.h"
#include "engine/runner/level_file.h"
#include "engine/runner/settings.h"
#include "engine/sound/music.h"
#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "platform/machine.h"

namespace zv {

bool LaunchSwitchMatches(std::string_view commandLine) {
  std::size_t first = commandLine.find_first_not_of(' ');
  // Blanks after the switch are not removed: " /ZVR" matches, "/ZVR " does not.
  std::string_view text = first == std::string_view::npos ? std::string_view{} : commandLine.substr(first);
  return text == kLaunchSwitch;
}

// The order matters: LoadLevel needs worldNumber and the diamond flags from the hand-off, and
// LoadMusic needs the musicFileName that LoadLevel sets.
void LoadData() {
  ReadHandOff();
  LoadLevel();
  LoadSettings();
  LoadMusic();
  LoadSoundEffects();
}

void SetStartValues() {
  game.nextMusicLine = 2;
  game.timeLeft = kStartTimeLeft;
  game.healthBar = kStartHealthBar;
  game.bombCount = kStartBombCount;
  game.sPattern = kSPattern;
  game.starPattern = kStarPattern;
  game.qPattern = kQPattern;
  game.sPatternPos = 1;
  game.starPatternPos = 1;
  game.qPatternPos = 1;
  game.frameCount = 0;
  game.levelOver = 0;
  game.jumpPhase = 0;
  game.invulnerable = 0;
  game.hitTime = 0;
}

void StartEventTraps() {
  dos::Machine& machine = dos::M();
  machine.InstallMusicHandler(RefillMusic);
  machine.SetMusicEvents(dos::Trap::On);
  machine.InstallTimer(1, TimerTick);
  machine.SetTimer(dos::Trap::On);
}

void StartPlay() {
  PlayMusicLine(1);  // whatever musicOff says: it only stops the refills
  dos::M().ClearKeys();
}

void CloseRunner() {
  dos::Machine& machine = dos::M();
  machine.screen.Color(dos::kBlack, dos::kBlack);
  machine.screen.Cls();
  PlayEffect(kEffectExplosion);
  PlayEffect(kEffectBlastTail);
  WriteHandOff();
}

void StartRun() {
  Randomize(dos::M().host().TimeOfDaySeed());
  LoadData();
  SetStartValues();
}

void PlayAndCloseRunner() {
  StartEventTraps();
  StartPlay();
  PlayLevel();
  CloseRunner();
}

int GoOnAndCloseRunner() {
  GoOnPlayingLevel();
  CloseRunner();
  return 0;
}

int RunWorld(std::string_view commandLine) {
  variant = RunnerVariant{};
  dos::Machine& machine = dos::M();
  machine.screen.Color(dos::kLightGrey, dos::kBlack);
  machine.screen.Cls();
  if (!LaunchSwitchMatches(commandLine)) {
    machine.screen.Locate(1, 1);
    machine.screen.PrintLine("  Please run ZORB.EXE!!!!!!");
    return 0;
  }
  StartRun();
  DrawLevel();
  DrawStatusLine();
  PlayAndCloseRunner();
  return 0;
}

}  // namespace zv
