/*
 * Hands out curses colour pairs on demand: a new combination takes the next number, a known one is
 * found in the table, and when numbers run out a pair already made stands in.
 */
#include "platform/terminal/private/color_pairs.h"

#include <curses.h>

namespace dos::terminal {

short ColorPairs::PairFor(const CellLook& look) {
  short& pair = pairs_[static_cast<std::size_t>(look.background) * kForegrounds + static_cast<std::size_t>(look.foreground)];
  if (pair != 0) return pair;
  if (made_ < capacity_) {
    // Counting up first starts at 1, leaving pair 0 alone.
    pair = static_cast<short>(++made_);
    init_pair(pair, look.foreground, look.background);
    return pair;
  }
  for (int foreground = 0; foreground < kForegrounds; ++foreground) {
    short other = pairs_[static_cast<std::size_t>(look.background) * kForegrounds + static_cast<std::size_t>(foreground)];
    if (other != 0) return other;
  }
  return 1;
}

}  // namespace dos::terminal
