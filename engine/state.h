#pragma once
// The program-wide state of a level runner: one struct, one instance (`game`), every value
// under one name used for it everywhere, in code, tests and logs alike (`timeLeft`: the
// seconds left; `healthBar`: the hearts as "1111"). A test or a tool resets the whole game
// with one assignment, or copies it (the level checker searches on copies).
#include <array>
#include <string>
#include <vector>

#include "engine/cell_code.h"
#include "engine/grid.h"

namespace zv {

constexpr int kSoundEffectCount = 26;

inline constexpr int kStartTimeLeft = 99;  // seconds
inline constexpr int kStartBombCount = 5;
inline constexpr int kMaxScore = 9999;  // the score is held there, on the status line and in the tally
inline constexpr char kStartHealthBar[] = "1111";
inline constexpr char kDeadHealthBar[] = "0000";
// The last world's boss as it starts and as it ends (finale/boss.h).
inline constexpr int kBossStartCol = 3;
inline constexpr int kBossTopRow = 18;
inline constexpr int kBossWidthCols = 8;  // the erase covers one more column
inline constexpr char kBossFullHealth[] = "111111";
inline constexpr char kBossDefeated[] = "000000";
inline constexpr char kSPattern[] = "RRRRRRRRRRRRRRRLLLLLLLLLLLLLLL";
inline constexpr char kStarPattern[] = "DDD     UUU";
inline constexpr char kQPattern[] =
    "RRRRRRRRDDDDLLLLLLLLUUUUDRRDRRDRRDRRLLLLLLLLURRURRURRURRDLLDLLDLLDLLUUUU";

struct State {
  // The player's standing, carried in TEMP.DAT (16-bit values).
  int livesLeft = 0;
  int worldNumber = 0;
  int score = 0;
  int diamondW = 1, diamondX = 1, diamondY = 1, diamondZ = 1;  // 1: still to collect

  // The level.
  Grid grid;
  int backgroundColour = 0;
  double levelSpareValue = 0;
  std::string musicFileName;
  int playerCol = 0;
  int playerRow = 0;

  // Settings.CFG.
  std::string musicSetting;
  int musicOff = 0;
  std::string soundSetting;

  // Music and sound effects.
  std::vector<std::string> musicLines;  // musicLines[i - 1] is music line i
  int musicLineCount = 0;
  int nextMusicLine = 2;
  std::array<std::string, kSoundEffectCount> soundEffects;

  // Play.
  int timeLeft = kStartTimeLeft;
  std::string healthBar = kStartHealthBar;
  int bombCount = kStartBombCount;
  long frameCount = 0;
  int levelOver = 0;
  std::string keyPressed;
  int jumpPhase = 0;
  CellCode cellBelow, cellAbove, cellLeft, cellRight;
  int invulnerable = 0;
  int hitTime = 0;

  // Actors.
  std::string sPattern = kSPattern;
  std::string starPattern = kStarPattern;
  std::string qPattern = kQPattern;
  int sPatternPos = 1, starPatternPos = 1, qPatternPos = 1;

  // Bombs and the explosion.
  int bombCol = 0, bombRow = 0;
  std::string throwDirection;
  std::string throwPattern;
  char throwMove = ' ';
  int throwStep = 1;
  std::array<std::string, 4> explosionFrame;

  // The pause dialog.
  int pauseChoice = 0;

  // The last world's boss (finale only).
  int bossCol = kBossStartCol;
  int bossTop = kBossTopRow;
  int bossWidth = kBossWidthCols;
  std::string bossHealth = kBossFullHealth;
  std::array<std::string, 3> bossPicture;
  std::string bossPattern;
  int bossPatternPos = 1;
  int bossHitThisBlast = 0;
};

// The one instance.
extern State game;

}  // namespace zv
