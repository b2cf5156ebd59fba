#pragma once
// Sound effects on the FM card: 26 register texts from zorb.sfx, played by number.
#include <array>
#include <string>
#include <string_view>

namespace zv {

inline constexpr char kSoundEffectsFile[] = "zorb.sfx";

// The effects the game plays, by their moment.
enum Effect : int {
  kEffectDialogClose = 0,
  kEffectWater = 1,
  kEffectDialogMove = 2,
  kEffectPickup = 3,     // a bomb supply; each point of the heart bonus
  kEffectExplosion = 4,  // each explosion step; the end of a level, first
  kEffectDiamond = 10,
  kEffectDiamondBonus = 11,
  kEffectBossHit = 12,
  kEffectHurt = 13,  // a lost heart; a teleport starts
  kEffectTeleportEnd = 14,
  kEffectWarning = 18,     // low time; each time-bonus point; the boss's wave
  kEffectBlastTail = 20,   // after the explosion steps; the end of a level, second
};

// Register numbers of the 15 writes of an effect, per channel 0 to 8: the YM3812's map.
extern const std::array<std::string_view, 9> fmRegisterTable;

void LoadSoundEffects();  // zorb.sfx into soundEffects 0 to 25
// Programs one channel of the card from an effect text (silent with the sound setting "OFF").
void PlaySoundEffect(std::string_view effectData);
// PlaySoundEffect(soundEffects(n)), recorded in the event log.
void PlayEffect(int n);

}  // namespace zv
