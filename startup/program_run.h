#pragma once
// What every way of running a program of the game shares, as a process of its own on the
// desktop (program_main.h) or inside the page (launcher/in_page_runner.h): the argument text DOS hands
// over, and how the run ended.
#include <functional>
#include <string>
#include <vector>

namespace zv {

// The arguments joined by blanks, as DOS hands them over.
std::string CommandLineText(const std::vector<std::string>& args);

// How a run ended: its exit status; the report of a data file it could not use (status 1);
// whether the player stopped it (Ctrl+C, a closed window), which leaves the display as it was.
struct RunEnd {
  int status = 0;
  std::string report;
  bool stopped = false;
};
// Runs `run` (which returns the exit status); a data file's fault and a stop end it as above,
// any other exception goes on up.
RunEnd RunToItsEnd(const std::function<int()>& run);

}  // namespace zv
