/*
 * Reads volumes from words such as music=70, skipping each word it cannot use, so that volume
 * keeps the value it had.
 */
#include <charconv>
#include <sstream>
#include <string>

#include "platform/sound_parts.h"

namespace dos {

Volumes ParseVolumes(const char* text) {
  Volumes volumes;
  if (text == nullptr) return volumes;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const std::size_t is = word.find('=');
    if (is == std::string::npos) continue;
    int percent = 0;
    const std::string value = word.substr(is + 1);
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
    // The number must fill the whole value: 70% stops at the percent sign and is skipped, as is
    // 101.
    if (error != std::errc() || end != value.data() + value.size() || percent < 0 || percent > 100) continue;
    if (word.compare(0, is, "music") == 0) volumes.musicPercent = percent;
    if (word.compare(0, is, "effects") == 0) volumes.effectsPercent = percent;
  }
  return volumes;
}

}  // namespace dos
