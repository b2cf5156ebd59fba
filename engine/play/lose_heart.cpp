// A hit: one heart off from the right, and three timer seconds of protection.
#include <array>
#include <string_view>

#include "engine/play/play.h"
#include "engine/state.h"
#include "engine/sound/sound_effects.h"

namespace zv {
namespace {

struct HeartStep {
  std::string_view before;
  std::string_view after;
};

constexpr std::array<HeartStep, 4> kHeartSteps = {{
    {"1111", "1110"},
    {"1110", "1100"},
    {"1100", "1000"},
    {"1000", "0000"},
}};

}  // namespace

void LoseHeart() {
  // Any other bar, the empty one included, stays as it is.
  for (const HeartStep& step : kHeartSteps) {
    if (game.healthBar == step.before) {
      game.healthBar = step.after;
      break;
    }
  }
  PlayEffect(kEffectHurt);
  game.invulnerable = 1;
  game.hitTime = game.timeLeft;
}

}  // namespace zv
