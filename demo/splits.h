#pragma once
// Splits: the frames at which a level's diamonds were taken, one after another, read off an
// event log (a demo's, or a run's as it goes), against another run's (the record's), and
// the best stretch of each kept: their sum is the best the level could be played in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The frames of the diamonds taken (`sfx 10`) before play ended, in order.
std::vector<long> DiamondFrames(std::string_view log);

// The stretch of each diamond: the frames from the one before (from frame 0 for the first).
std::vector<long> Stretches(const std::vector<long>& splits);

// A split against the record's: "♦2 9.80 +0.15" (CP437), the time of the split and how much
// later (+) or sooner (-) it came than the record's; without the record's, the time alone.
std::string SplitText(std::size_t diamond, long frames, std::optional<long> recordFrames);

// Frames as seconds to the hundredth, "9.80"; with a sign, "+0.15" or "-0.40".
std::string SecondsText(long frames, bool withSign = false);

}  // namespace zv
