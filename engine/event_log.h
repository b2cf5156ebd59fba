#pragma once
// The simulator's event log: "FRAME EVENT ...", FRAME the frameCount at that moment.
#include <string_view>

namespace zv {

void LogEvent(std::string_view text);

}  // namespace zv
