#pragma once
// The sound parts of a run whose machine time the player steers: the card and the speaker as
// the engine knows them, whose whole state a moment of play keeps and puts back, and which
// sound only while told to (a demo watched at x1, practice in play), on a SoundOutput's clock.
// Told to sound from a moment on, they set the card's registers as they stand and the notes
// still to come going again from there: the music picks up at the note it had reached.
#include <array>
#include <cstdint>
#include <deque>

#include "platform/audio/sound_output.h"
#include "platform/clock/game_speed.h"
#include "platform/fm/fm_chip.h"
#include "platform/sound_parts.h"
#include "platform/speaker/music_speaker.h"

namespace dos {

class SteeredSound : public SoundParts, private NoteSink {
 public:
  // Silent for ever without an output.
  explicit SteeredSound(SoundOutput* output = nullptr);
  SteeredSound(const SteeredSound&) = delete;
  SteeredSound& operator=(const SteeredSound&) = delete;

  FmChip& fm() override { return card_; }
  Speaker& speaker() override { return speaker_; }

  // The sound's state at machine time `now`: the card's registers and its latched address, the
  // speaker's queue and settings, and the notes that sound after `now`.
  struct Moment {
    std::array<std::uint8_t, 256> registers{};
    std::uint8_t address = 0;
    MusicSpeaker speaker;
    std::deque<TimedNote> ahead;
  };
  Moment Save(Cycles now);
  // Puts a moment these parts saved back (silent: Sound goes on from it).
  void Restore(const Moment& moment);
  // As the parts were made: nothing played, nothing written (silent).
  void Reset();

  // Sounds from machine time `now`, which is the output's present.
  void Sound(Cycles now);
  // Quiet from machine time `now` on, until Sound is called again.
  void Silence(Cycles now);
  bool sounding() const { return sounding_; }
  // Machine time runs at `percent` of the output's clock from machine time `now` on (a game
  // slowed, game_speed.h): the notes keep their pitch and last longer, as the runners' do.
  void PlayAt(int percent, Cycles now);

 private:
  class Card : public FmChip {
   public:
    explicit Card(SteeredSound& sound) : sound_(sound) {}
    void Out(std::uint16_t port, std::uint8_t value, Cycles when) override;
    std::uint8_t In(std::uint16_t) override { return 0; }  // read only to let the chip settle

   private:
    SteeredSound& sound_;
  };
  void Sound(const TimedNote& note) override;  // NoteSink: the speaker's notes
  void Forget(Cycles now);                     // notes over by `now` go
  Cycles OnOutput(Cycles machineTime) const;
  TimedNote OnOutput(const TimedNote& note) const;  // its start and its length

  SoundOutput* output_;
  Card card_{*this};
  std::array<std::uint8_t, 256> registers_{};
  std::uint8_t address_ = 0;
  MusicSpeaker speaker_{this};
  std::deque<TimedNote> ahead_;  // in order of start
  bool sounding_ = false;
  // The output's time at machine time `machineAnchor_`, fixed each time the sound goes on
  // (machine time may have gone back or stood meanwhile) and when the speed changes.
  Cycles machineAnchor_ = 0;
  Cycles outputAnchor_ = 0;
  int speedPercent_ = kFullSpeedPercent;
};

}  // namespace dos
