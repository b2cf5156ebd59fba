#pragma once
// How long a note lasts and how much of it sounds, in PC timer cycles.
#include "platform/clock/pc_clock.h"
#include "platform/speaker/music_settings.h"

namespace dos {

// A note (or pause) of length 1/`length` with `dots` dots at `tempo` quarter notes a minute:
// 240 / (tempo x length) seconds, each dot adding half of what the one before it added.
Cycles NoteCycles(int tempo, int length, int dots);
// The sounding part of a note: 7/8 (MN), all (ML) or 1/2 (MS), rounded down.
Cycles SoundingCycles(Articulation articulation, Cycles noteCycles);

}  // namespace dos
