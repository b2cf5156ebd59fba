#pragma once
// The event log split into its lines, "FRAME EVENT" each: the frame number's text and the event.
#include <string>
#include <string_view>
#include <vector>

namespace zv::test {

struct LoggedEvent {
  std::string frame;
  std::string event;  // "sfx 13", "end won", ...
};

std::vector<LoggedEvent> LoggedEvents(std::string_view log);

}  // namespace zv::test
