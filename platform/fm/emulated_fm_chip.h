#pragma once
// The card's two ports in front of an emulated chip: the address port latches a register
// number, the data port writes the value to it, stamped with the machine time it came at.
#include <cstdint>

#include "platform/fm/fm_chip.h"

namespace dos {

class FmWriteSink {
 public:
  virtual ~FmWriteSink() = default;
  virtual void Write(Cycles when, std::uint8_t reg, std::uint8_t value) = 0;
};

class EmulatedFmChip : public FmChip {
 public:
  explicit EmulatedFmChip(FmWriteSink* sink) : sink_(sink) {}

  void Out(std::uint16_t port, std::uint8_t value, Cycles when) override {
    if (port == kFmAddressPort) {
      address_ = value;
    } else if (port == kFmDataPort && sink_) {
      sink_->Write(when, address_, value);
    }
  }
  // The status port is read only to let the real chip settle: no timers run here.
  std::uint8_t In(std::uint16_t) override { return 0; }

 private:
  FmWriteSink* sink_;
  std::uint8_t address_ = 0;
};

}  // namespace dos
