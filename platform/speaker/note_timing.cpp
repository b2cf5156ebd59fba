#include "platform/speaker/private/note_timing.h"

#include <algorithm>

namespace dos {
namespace {
// Beyond this many dots the length no longer changes by a whole cycle, and 2^dots must still
// fit the exact arithmetic below.
constexpr int kDotsThatCount = 64;
constexpr Cycles kWholeNoteAtTempoOneCycles = 240 * kTimerClockHz;  // 240 s: four quarters at 1 a minute
}  // namespace

Cycles NoteCycles(int tempo, int length, int dots) {
  using Wide = unsigned __int128;
  const int d = std::min(dots, kDotsThatCount);
  const Wide dotPower = Wide{1} << d;  // each dot adds half the previous addition: (2^(d+1) - 1) / 2^d
  const Wide numerator = Wide{kWholeNoteAtTempoOneCycles} * (2 * dotPower - 1);
  const Wide denominator = Wide{static_cast<unsigned>(tempo)} * static_cast<unsigned>(length) * dotPower;
  return static_cast<Cycles>(numerator / denominator);
}

Cycles SoundingCycles(Articulation articulation, Cycles noteCycles) {
  switch (articulation) {
    case Articulation::Legato:
      return noteCycles;
    case Articulation::Staccato:
      return noteCycles / 2;
    case Articulation::Normal:
      break;
  }
  return noteCycles * 7 / 8;
}

}  // namespace dos
