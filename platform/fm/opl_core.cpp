/*
 * Wraps two of AdPlug's emulators behind OplCore, so that a caller picks a kind, opens it at a
 * sample rate, then writes registers and pulls mono samples. Each wrapper initialises its chip
 * when built, before the first write.
 */
#include "platform/fm/opl_core.h"

#include <adplug/nemuopl.h>
#include <adplug/wemuopl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/environment/variables.h"

namespace dos {
namespace {

// Nuked is an OPL3 and always gives stereo; the card was mono, so the two are averaged.
class NukedCore : public OplCore {
 public:
  explicit NukedCore(int rateHz) : chip_(rateHz) { chip_.init(); }
  void Write(std::uint8_t reg, std::uint8_t value) override { chip_.write(reg, value); }
  void Generate(std::int16_t* out, int count) override {
    // The chip fills a left and a right sample per position, so 100 samples need room for 200.
    stereo_.resize(static_cast<std::size_t>(count) * 2);
    chip_.update(stereo_.data(), count);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
      // The sum is an int: two samples of 32767 make 65534 without overflow and halve back to
      // 32767.
      out[i] = static_cast<std::int16_t>((stereo_[2 * i] + stereo_[2 * i + 1]) / 2);
    }
  }

 private:
  CNemuopl chip_;
  std::vector<short> stereo_;
};

class WoodyCore : public OplCore {
 public:
  // 16-bit and not stereo, so the chip can fill `out` directly.
  explicit WoodyCore(int rateHz) : chip_(rateHz, true, false) { chip_.init(); }
  void Write(std::uint8_t reg, std::uint8_t value) override { chip_.write(reg, value); }
  void Generate(std::int16_t* out, int count) override { chip_.update(out, count); }

 private:
  CWemuopl chip_;
};

}  // namespace

OplCoreKind OplCoreFromEnvironment() {
  const char* choice = std::getenv(kOplVariable);
  // Case counts here: "Woody" gives Nuked.
  if (choice && std::string(choice) == "woody") return OplCoreKind::Woody;
  return OplCoreKind::Nuked;
}

std::unique_ptr<OplCore> OpenOplCore(OplCoreKind kind, int rateHz) {
  if (kind == OplCoreKind::Woody) return std::make_unique<WoodyCore>(rateHz);
  return std::make_unique<NukedCore>(rateHz);
}

}  // namespace dos
