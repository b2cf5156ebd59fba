/*
 * Plays the finale's two tunes part by part; the ending draws level and player first and sets the
 * diamond flags after the fanfare.
 */
#include "finale/tunes.h"

#include "engine/display/draw.h"
#include "engine/play/play.h"
#include "engine/sound/music.h"
#include "engine/state.h"

namespace zv {

void PlayOpeningTune() {
  for (std::string_view part : kOpeningTune) PlayTune(part);
}

void PlayEnding() {
  DrawLevel();
  UpdatePlayer();
  for (std::string_view part : kEndingFanfare) PlayTune(part);
  game.diamondW = 1;
  game.diamondX = 1;
  game.diamondY = 1;
  game.diamondZ = 1;
}

}  // namespace zv
