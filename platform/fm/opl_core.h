#pragma once
// An emulated YM3812: one of AdPlug's cores, picked by ZORB_OPL ("nuked", the default and the
// most exact, or "woody", the faster one), giving mono 16-bit samples.
#include <cstdint>
#include <memory>

namespace dos {

enum class OplCoreKind { Nuked, Woody };

// ZORB_OPL from the environment; anything but "woody" is the Nuked core.
OplCoreKind OplCoreFromEnvironment();

class OplCore {
 public:
  virtual ~OplCore() = default;
  virtual void Write(std::uint8_t reg, std::uint8_t value) = 0;
  // The next `count` samples, mono.
  virtual void Generate(std::int16_t* out, int count) = 0;
};

std::unique_ptr<OplCore> OpenOplCore(OplCoreKind kind, int rateHz);

}  // namespace dos
