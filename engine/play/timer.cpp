/*
 * Takes one off the time left per timer tick and logs it.
 */
#include "engine/play/play.h"

#include <string>

#include "engine/event_log.h"
#include "engine/state.h"

namespace zv {

void TimerTick() {
  game.timeLeft -= 1;
  LogEvent("tick " + std::to_string(game.timeLeft));
}

}  // namespace zv
