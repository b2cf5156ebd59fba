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

}  // namespace zv::launcher
