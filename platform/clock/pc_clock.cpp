/*
 * Rounds seconds to the nearest tick: 0.5 s is 9.10, so 9.
 */
#include "platform/clock/pc_clock.h"

#include <cmath>

namespace dos {

int TicksFor(double seconds) { return static_cast<int>(std::lround(seconds * kTicksPerSecond)); }

}  // namespace dos
