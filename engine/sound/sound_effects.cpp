#include "engine/sound/sound_effects.h"

#include <string>

#include "engine/data_file.h"
#include "engine/event_log.h"
#include "engine/number_text.h"
#include "engine/state.h"
#include "platform/machine.h"

namespace zv {
namespace {

constexpr int kWritesPerEffect = 15;
constexpr int kChannelField = 61;          // characters 61 to 64 name the channel
constexpr int kSettleReadsAfterAddress = 6;  // about 3.3 us on the real card
constexpr int kSettleReadsAfterData = 35;    // about 23 us

// The number in characters `first` to `first` + 3 (1-based) of a text; 0 beyond its end.
double FieldValue(std::string_view text, int first) {
  auto start = static_cast<std::size_t>(first - 1);
  if (start >= text.size()) return 0;
  return NumberValue(text.substr(start, 4));
}

}  // namespace

void LoadSoundEffects() {
  DataFile file = DataFile::Open(kSoundEffectsFile);
  for (std::string& effect : game.soundEffects) effect = file.ReadField();
}

void PlaySoundEffect(std::string_view effectData) {
  if (game.soundSetting == "OFF") return;
  long channel = RoundToWhole(FieldValue(effectData, kChannelField));
  // The register table has nine channels; an effect naming another is not played.
  if (channel < 0 || channel > 8) return;
  dos::Machine& machine = dos::M();
  std::string_view registers = fmRegisterTable[static_cast<std::size_t>(channel)];
  for (int k = 1; k <= kWritesPerEffect; ++k) {
    int first = 4 * k - 3;
    auto reg = static_cast<std::uint8_t>(RoundToWhole(FieldValue(registers, first)) & 0xFF);
    auto value = static_cast<std::uint8_t>(RoundToWhole(FieldValue(effectData, first)) & 0xFF);
    machine.OutPort(dos::kFmAddressPort, reg);
    for (int i = 0; i < kSettleReadsAfterAddress; ++i) machine.InPort(dos::kFmAddressPort);
    machine.OutPort(dos::kFmDataPort, value);
    for (int i = 0; i < kSettleReadsAfterData; ++i) machine.InPort(dos::kFmAddressPort);
  }
}

void PlayEffect(int n) {
  LogEvent("sfx " + std::to_string(n));
  PlaySoundEffect(game.soundEffects[static_cast<std::size_t>(n)]);
}

}  // namespace zv
