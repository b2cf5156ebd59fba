/*
 * Keeps and changes the environment variable that tells the programs started from here where to
 * show themselves, and works out which choices can be used. StartValue() remembers what the
 * variable first held, so the functions that change it call StartValue() before they write.
 * WhyNotDisplay() weighs a choice against the places it is given, and WorkableDisplayChoices()
 * keeps those it has no objection to.
 */
#include "launcher/display_setting.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/environment/variables.h"

namespace zv::launcher {
namespace {


// ZORB_DISPLAY as the launcher found it, kept before the first change.
const std::optional<std::string>& StartValue() {
  // Runs once, on the first call. A variable that is set but empty counts as not given, so
  // UseStartDisplay() then removes it.
  static const std::optional<std::string> value = [] {
    const char* set = std::getenv(dos::kDisplayVariable);
    return set && *set ? std::optional<std::string>(set) : std::nullopt;
  }();
  return value;
}

}  // namespace

const std::vector<std::string>& DisplayChoices() {
  static const std::vector<std::string> choices = {kDisplayAsStarted, "terminal", "window"};
  return choices;
}

std::string CurrentDisplayChoice() {
  StartValue();
  const char* set = std::getenv(dos::kDisplayVariable);
  std::string current = set && *set ? set : "";
  // Started with "window", a later choice of "window" is reported as "as started", since the two
  // values are equal.
  if (current.empty() || (StartValue() && current == *StartValue())) return kDisplayAsStarted;
  return current;
}

void UseDisplayChoice(const std::string& choice) {
  StartValue();
  if (choice == kDisplayAsStarted) {
    UseStartDisplay();
  } else {
    ::setenv(dos::kDisplayVariable, choice.c_str(), 1);
  }
}

bool DisplayGivenAtStart() { return StartValue().has_value(); }

DisplayPlaces FindDisplayPlaces() {
  auto set = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
  };
  return {isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1, set("DISPLAY") || set("WAYLAND_DISPLAY")};
}

std::string WhyNotDisplay(const std::string& choice, const DisplayPlaces& places) {
  if (choice == "terminal" && !places.terminal) return "No terminal to show the game in.";
  // "as started" meets the size test only when it means the terminal; the test never applies to
  // "window".
  const bool onTerminal = choice == "terminal" || (choice == kDisplayAsStarted && places.startedOnTerminal);
  if (onTerminal && !places.terminalTooSmall.empty()) return "The terminal is too small (" + places.terminalTooSmall + ").";
  if (choice == "window" && !places.desktop) return "There is no desktop for a window.";
  return "";
}

std::vector<std::string> WorkableDisplayChoices(const DisplayPlaces& places) {
  std::vector<std::string> workable;
  for (const std::string& choice : DisplayChoices()) {
    if (WhyNotDisplay(choice, places).empty()) workable.push_back(choice);
  }
  return workable;
}

void UseStartDisplay() {
  if (StartValue()) {
    ::setenv(dos::kDisplayVariable, StartValue()->c_str(), 1);
  } else {
    ::unsetenv(dos::kDisplayVariable);
  }
}

}  // namespace zv::launcher
