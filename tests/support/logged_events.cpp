/*
 * Splits the log at its line ends and each line at its first space, so an event such as "end won"
 * stays whole.
 */
#include "tests/support/logged_events.h"

namespace zv::test {

std::vector<LoggedEvent> LoggedEvents(std::string_view log) {
  std::vector<LoggedEvent> events;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    // A last line without a newline still counts.
    if (end == std::string_view::npos) end = log.size();
    const std::string_view line = log.substr(start, end - start);
    const std::size_t space = line.find(' ');
    if (space != std::string_view::npos) events.push_back({std::string(line.substr(0, space)), std::string(line.substr(space + 1))});
    start = end + 1;
  }
  return events;
}

}  // namespace zv::test
