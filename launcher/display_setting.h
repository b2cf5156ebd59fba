#pragma once
// Where the programs started from the launcher show themselves: ZORB_DISPLAY, passed on to
// them through the environment. "as started" is what the launcher itself was given.
#include <string>
#include <vector>

namespace zv::launcher {

inline constexpr char kDisplayAsStarted[] = "as started";

// The choices in the order the Options screen steps through them.
const std::vector<std::string>& DisplayChoices();
std::string CurrentDisplayChoice();
void UseDisplayChoice(const std::string& choice);
// Back to what the launcher was started with (a chosen display that cannot be opened).
void UseStartDisplay();
// Whether ZORB_DISPLAY was set when the launcher started: then it wins over a remembered choice.
bool DisplayGivenAtStart();

// Where a display can open: the terminal the launcher was started in, a desktop for the window.
struct DisplayPlaces {
  bool terminal = false;
  bool desktop = false;
  std::string terminalTooSmall = {};  // "79x24" while the terminal cannot hold the game's screen
  bool startedOnTerminal = false;  // "as started" is the terminal
};
DisplayPlaces FindDisplayPlaces();
// The choices that can show the game there, in the order of DisplayChoices().
std::vector<std::string> WorkableDisplayChoices(const DisplayPlaces& places);
// One line, for a box, on why `choice` cannot be used there ("" when it can).
std::string WhyNotDisplay(const std::string& choice, const DisplayPlaces& places);

}  // namespace zv::launcher
