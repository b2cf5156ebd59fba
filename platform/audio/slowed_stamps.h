#pragma once
// The sound of a game slowed down (game_speed.h): the stream is produced at the slowed pace.
// Each register write and each note is stamped again on a clock that runs at full speed while
// the machine runs at `percent` of it, so they sound where the slowed machine makes them; a
// note's period, its pitch, stays as it is, and the chip rings at its own rate. The notes keep
// their pitch and last longer; an effect's writes are spaced further apart.
#include <cstdint>

#include "platform/clock/game_speed.h"
#include "platform/fm/emulated_fm_chip.h"
#include "platform/speaker/music_speaker.h"

namespace dos {

class SlowedStamps : public FmWriteSink, public NoteSink {
 public:
  SlowedStamps(FmWriteSink& writes, NoteSink& notes, int percent) : writes_(writes), notes_(notes), percent_(percent) {}

  void Write(Cycles when, std::uint8_t reg, std::uint8_t value) override {
    writes_.Write(StretchedCycles(when, percent_), reg, value);
  }
  void Sound(const TimedNote& note) override {
    TimedNote slowed = note;
    slowed.start = StretchedCycles(note.start, percent_);
    slowed.soundingCycles = StretchedCycles(note.start + note.soundingCycles, percent_) - slowed.start;
    notes_.Sound(slowed);
  }
  // A moment of machine time on the full-speed clock.
  Cycles At(Cycles when) const { return StretchedCycles(when, percent_); }

 private:
  FmWriteSink& writes_;
  NoteSink& notes_;
  int percent_;
};

}  // namespace dos
