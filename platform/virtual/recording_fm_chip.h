#pragma once
// A card that remembers every register write, with the machine time it came at, and passes
// the port writes on to a card behind it when there is one.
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
  explicit RecordingFmChip(FmChip* next = nullptr) : next_(next) {}

  void Out(std::uint16_t port, std::uint8_t value, Cycles when) override {
    if (port == kFmAddressPort) {
      address_ = value;
    } else if (port == kFmDataPort) {
      writes.push_back({when, address_, value});
    }
    if (next_) next_->Out(port, value, when);
  }
  std::uint8_t In(std::uint16_t port) override {
    ++statusReads;
    return next_ ? next_->In(port) : 0;
  }

  std::vector<FmWrite> writes;
  long statusReads = 0;

 private:
  FmChip* next_;
  std::uint8_t address_ = 0;
};

}  // namespace dos
