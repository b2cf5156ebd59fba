/*
 * Reads the game speed from text or the environment. Parsing throws on bad text, the environment
 * reader supplies the default, and the last function turns the throw into full speed.
 */
#include "platform/clock/game_speed.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"

namespace dos {

int ParseGameSpeed(const std::string& text) {
  int percent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
  // from_chars stops at the first character it cannot use, so "70x" is caught by the end check,
  // and "75" by IsGameSpeed.
  if (error != std::errc{} || end != text.data() + text.size() || !IsGameSpeed(percent)) {
    throw std::invalid_argument(std::string(kSpeedVariable) + "=" + ShownName(text) +
                                ": the game speed is 50 to 100 (per cent, in tens)");
  }
  return percent;
}

int GameSpeedFromEnvironment() {
  const char* text = std::getenv(kSpeedVariable);
  if (text == nullptr || *text == '\0') return kFullSpeedPercent;
  return ParseGameSpeed(text);
}

int GameSpeedOrFullSpeed() {
  try {
    return GameSpeedFromEnvironment();
  } catch (const std::invalid_argument&) {
    return kFullSpeedPercent;
  }
}

}  // namespace dos
