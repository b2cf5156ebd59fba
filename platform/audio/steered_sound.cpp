/*
 * Keeps its own copy of the card's registers and the speaker's notes whether or not anything is
 * heard, and passes them to the output only while sounding_ is set. Two anchors and a speed carry
 * machine time onto the output's clock. Restore and Reset change the copy alone and send nothing,
 * so a caller silences first and calls Sound afterwards, which plays the copy out.
 */
#include "platform/audio/steered_sound.h"

#include <algorithm>

namespace dos {
namespace {

// The card's key-on registers, one a channel: their bit 5 sounds the channel's note.
constexpr std::uint8_t kFirstKeyOnRegister = 0xB0;
constexpr std::uint8_t kLastKeyOnRegister = 0xB8;
constexpr std::uint8_t kKeyOnBit = 0x20;
constexpr std::uint8_t kRhythmRegister = 0xBD;  // its low five bits sound the drums
constexpr std::uint8_t kRhythmKeys = 0x1F;

bool IsKeyOn(std::size_t reg) { return reg >= kFirstKeyOnRegister && reg <= kLastKeyOnRegister; }

}  // namespace

SteeredSound::SteeredSound(SoundOutput* output) : output_(output) {}

Cycles SteeredSound::OnOutput(Cycles machineTime) const {
  // Cycles are unsigned, so each side of the anchor subtracts the smaller from the larger. At 50
  // per cent with anchors 1000 and 5000, 1100 becomes 5200 and 900 becomes 4800.
  if (machineTime >= machineAnchor_) return outputAnchor_ + StretchedCycles(machineTime - machineAnchor_, speedPercent_);
  return outputAnchor_ - StretchedCycles(machineAnchor_ - machineTime, speedPercent_);
}

TimedNote SteeredSound::OnOutput(const TimedNote& note) const {
  TimedNote moved = note;
  moved.start = OnOutput(note.start);
  // Measured between the two moved ends, so rounding leaves no gap before a note that starts where
  // this one stops.
  moved.soundingCycles = OnOutput(note.start + note.soundingCycles) - moved.start;
  return moved;
}

void SteeredSound::PlayAt(int percent, Cycles now) {
  // Must come first: it still needs the old anchors and speed, and so the output's time does not
  // jump at `now`.
  outputAnchor_ = OnOutput(now);
  machineAnchor_ = now;
  speedPercent_ = percent;
}

void SteeredSound::Card::Out(std::uint16_t port, std::uint8_t value, Cycles when) {
  if (port == kFmAddressPort) {
    sound_.address_ = value;
  } else if (port == kFmDataPort) {
    // Kept even while silent, as Sound later sends the registers from here.
    sound_.registers_[sound_.address_] = value;
    if (sound_.sounding_) sound_.output_->Write(sound_.OnOutput(when), sound_.address_, value);
  }
}

void SteeredSound::Sound(const TimedNote& note) {
  ahead_.push_back(note);
  if (!sounding_) return;
  output_->Sound(OnOutput(note));
}

void SteeredSound::Forget(Cycles now) {
  while (!ahead_.empty() && ahead_.front().start + ahead_.front().soundingCycles <= now) ahead_.pop_front();
}

SteeredSound::Moment SteeredSound::Save(Cycles now) {
  Forget(now);
  return {registers_, address_, speaker_, ahead_};
}

void SteeredSound::Restore(const Moment& moment) {
  registers_ = moment.registers;
  address_ = moment.address;
  speaker_ = moment.speaker;  // its sink is these parts, as the moment's was
  ahead_ = moment.ahead;
}

void SteeredSound::Reset() {
  registers_ = {};
  address_ = 0;
  speaker_ = MusicSpeaker(this);
  ahead_.clear();
}

void SteeredSound::Sound(Cycles now) {
  if (output_ == nullptr) return;
  // Before the anchors change, as the hush is placed with the old ones.
  if (sounding_) Silence(now);
  machineAnchor_ = now;
  outputAnchor_ = output_->Now();
  sounding_ = true;
  const Cycles at = OnOutput(now);
  // The card as the engine left it: every register, the notes' keys last.
  for (std::size_t reg = 1; reg < registers_.size(); ++reg) {
    if (!IsKeyOn(reg)) output_->Write(at, static_cast<std::uint8_t>(reg), registers_[reg]);
  }
  for (std::size_t reg = kFirstKeyOnRegister; reg <= kLastKeyOnRegister; ++reg) {
    output_->Write(at, static_cast<std::uint8_t>(reg), registers_[reg]);
  }
  // The speaker's notes from here on; the one under way sounds its rest.
  Forget(now);
  for (const TimedNote& note : ahead_) {
    TimedNote moved = note;
    if (moved.start < now) {
      // A note from 100 lasting 50, taken up at 120, becomes one from 120 lasting 30.
      moved.soundingCycles -= now - moved.start;
      moved.start = now;
    }
    output_->Sound(OnOutput(moved));
  }
}

void SteeredSound::Silence(Cycles now) {
  if (!sounding_) return;
  sounding_ = false;
  const Cycles at = OnOutput(now);
  output_->Hush(at);
  for (std::size_t reg = kFirstKeyOnRegister; reg <= kLastKeyOnRegister; ++reg) {
    // The key bit is cleared only in what is sent; registers_ keeps it, so Sound can strike the
    // held note again.
    output_->Write(at, static_cast<std::uint8_t>(reg), static_cast<std::uint8_t>(registers_[reg] & ~kKeyOnBit));
  }
  output_->Write(at, kRhythmRegister, static_cast<std::uint8_t>(registers_[kRhythmRegister] & ~kRhythmKeys));
}

}  // namespace dos
