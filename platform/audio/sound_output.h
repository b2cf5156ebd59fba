#pragma once
// The sound of a run whose machine time the player steers (a demo watched at any speed or
// taken back, practice going back): writes and notes go straight into the mix on the output's
// own clock, which only goes forward while machine time may stand, race or go back. Whoever
// feeds it moves each stamp onto that clock (steered_sound.h).
#include <memory>

#include "platform/clock/pc_clock.h"
#include "platform/fm/emulated_fm_chip.h"
#include "platform/speaker/music_speaker.h"

namespace dos {

class SoundOutput : public FmWriteSink, public NoteSink {
 public:
  // The output's clock, in cycles: a stamp of this moment sounds at once.
  virtual Cycles Now() const = 0;
  // The speaker's notes are cut at `from` and those after it dropped (the card is quietened
  // by writes of its own).
  virtual void Hush(Cycles from) = 0;
};

// The desktop's audio device at the volumes of ZORB_VOLUME, or nothing where there is none.
std::unique_ptr<SoundOutput> OpenSoundOutput();

}  // namespace dos
