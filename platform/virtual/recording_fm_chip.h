#pragma once
// A card that remembers every register write, with the machine time it came at.
#include <cstdint>
#include <vector>

#include "platform/fm/fm_chip.h"

namespace dos {

struct FmWrite {
  Cycles when;
  std::uint8_t reg;
  std::uint8_t value;
  bool operator==(const FmWrite&) const = default;
};

class RecordingFmChip : public FmChip {
 public:
  void Out(std::uint16_t port, std::uint8_t value, Cycles when) override {
    if (port == kFmAddressPort) {
      address_ = value;
    } else if (port == kFmDataPort) {
      writes.push_back({when, address_, value});
    }
  }
  std::uint8_t In(std::uint16_t) override {
    ++statusReads;
    return 0;
  }

  std::vector<FmWrite> writes;
  long statusReads = 0;

 private:
  std::uint8_t address_ = 0;
};

}  // namespace dos
