/*
 * Reads the frames of taken diamonds off an event log and words them as seconds. DiamondFrames
 * gives frames counted from the run's start, Stretches turns such splits into the gaps between
 * them, and SplitText shows one split through SecondsText. Nothing is kept between calls.
 */
#include "demo/splits.h"

#include <charconv>
#include <cstdlib>

#include "platform/clock/pc_clock.h"

namespace zv {
namespace {

constexpr std::string_view kDiamondEvent = "sfx 10";  // the diamond's effect, one a diamond
constexpr char kDiamondGlyph = '\x04';               // ♦

}  // namespace

std::vector<long> DiamondFrames(std::string_view log) {
  std::vector<long> frames;
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    std::string_view line = log.substr(0, end);
    // A last line without a newline is read too, and then empties the log.
    log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
    long frame = 0;
    const auto [after, error] = std::from_chars(line.data(), line.data() + line.size(), frame);
    // Lines that do not start with a number and a space are passed over, not faults.
    if (error != std::errc{} || after == line.data() + line.size() || *after != ' ') continue;
    const std::string_view event = line.substr(static_cast<std::size_t>(after - line.data()) + 1);
    if (event.starts_with("end ")) break;
    if (event == kDiamondEvent) frames.push_back(frame);
  }
  return frames;
}

std::vector<long> Stretches(const std::vector<long>& splits) {
  std::vector<long> stretches;
  // Splits of 100, 250 and 300 give 100, 150 and 50.
  long before = 0;
  for (long split : splits) {
    stretches.push_back(split - before);
    before = split;
  }
  return stretches;
}

std::string SecondsText(long frames, bool withSign) {
  // Exact: frames x 65,536 cycles over 1,193,182 cycles a second, rounded to the hundredth.
  const long long cycles = static_cast<long long>(std::labs(frames)) * static_cast<long long>(dos::kFramePeriodCycles);
  const long long clock = static_cast<long long>(dos::kTimerClockHz);
  // Adding half the divisor rounds to nearest: 18 frames are 1,179,648 cycles, which gives 99 and
  // the text "0.99".
  const long long hundredths = (cycles * 100 + clock / 2) / clock;
  std::string cents = std::to_string(hundredths % 100);
  std::string text = std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
  // No difference counts as later: "+0.00".
  if (withSign) text.insert(0, frames < 0 ? "-" : "+");
  return text;
}

std::string SplitText(std::size_t diamond, long frames, std::optional<long> recordFrames) {
  std::string text = std::string(1, kDiamondGlyph) + std::to_string(diamond + 1) + " " + SecondsText(frames);
  if (recordFrames) text += " " + SecondsText(frames - *recordFrames, true);
  return text;
}

}  // namespace zv
