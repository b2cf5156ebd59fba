/*
 * Stamps an event's text with the current frameCount for the machine's log.
 */
#include "engine/event_log.h"

#include "engine/state.h"
#include "platform/machine.h"

namespace zv {

void LogEvent(std::string_view text) { dos::M().Log(game.frameCount, text); }

}  // namespace zv
