// The shared pattern positions move on once between two moves of their type, so every move
// uses the next step: a walker's 30 steps take 60 frames, a star's 11 take 44, a rover's 72
// take 216.
#include <string>

#include "engine/actors/actor_types.h"
#include "engine/actors/actors.h"
#include "engine/state.h"

namespace zv {
namespace {

void Advance(int& pos, int everyFrames, const std::string& pattern) {
  if (game.frameCount % everyFrames == 0) pos += 1;
  if (pos > static_cast<int>(pattern.size())) pos = 1;
}

}  // namespace

void AdvancePatterns() {
  Advance(game.starPatternPos, kStarEveryFrames, game.starPattern);
  Advance(game.sPatternPos, kWalkerEveryFrames, game.sPattern);
  Advance(game.qPatternPos, kRoverEveryFrames, game.qPattern);
}

}  // namespace zv
