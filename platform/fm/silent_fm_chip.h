#pragma once
// A card that takes every write and sounds nothing: for a program that plays no music.
#include "platform/fm/fm_chip.h"

namespace dos {

class SilentFmChip : public FmChip {
 public:
  void Out(std::uint16_t, std::uint8_t, Cycles) override {}
  std::uint8_t In(std::uint16_t) override { return 0; }
};

}  // namespace dos
