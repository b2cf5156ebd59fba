#pragma once
// The YM3812 (OPL2) of an AdLib-compatible card, reached through its I/O ports.
#include <cstdint>

#include "platform/clock/pc_clock.h"

namespace dos {

constexpr std::uint16_t kFmAddressPort = 0x388;  // write: register number; read: status
constexpr std::uint16_t kFmDataPort = 0x389;     // write: register value

class FmChip {
 public:
  virtual ~FmChip() = default;
  // An OUT to the card at machine time `when`; the card latches the address like the real one.
  virtual void Out(std::uint16_t port, std::uint8_t value, Cycles when) = 0;
  // An IN from the status port: the game only reads it to let the chip settle.
  virtual std::uint8_t In(std::uint16_t port) = 0;
};

}  // namespace dos
