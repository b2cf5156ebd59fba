#pragma once
// Curses colour pairs, made as the screen first needs them. A terminal with eight colours often
// has 64 pairs, one of them (pair 0) fixed to its own default colours, so the 64 foreground and
// background combinations cannot all be made in advance; one screen never shows that many.
#include <array>

#include "platform/terminal/private/vga_colors.h"

namespace dos::terminal {

class ColorPairs {
 public:
  // `pairsAvailable`: COLOR_PAIRS of the terminal (pair 0 is never used).
  explicit ColorPairs(int pairsAvailable) : capacity_(pairsAvailable - 1) {}
  // The pair for a look's foreground and background (a fresh one made with init_pair). When
  // the terminal has run out, a pair with the same background: the cell keeps its ground.
  short PairFor(const CellLook& look);

 private:
  static constexpr int kForegrounds = 16;
  static constexpr int kBackgrounds = 8;
  std::array<short, kForegrounds * kBackgrounds> pairs_{};  // 0: not made yet
  int capacity_;
  int made_ = 0;
};

}  // namespace dos::terminal
