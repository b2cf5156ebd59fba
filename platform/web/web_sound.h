#pragma once
// The machine's sound in a web page: the card and the speaker stamped with machine time, mixed
// by the page's one AudioMixer on the page's clock, and taken by the page's script (shell.html)
// for its AudioWorklet (or ScriptProcessor) through zv_audio_render. Each runner gets parts of
// its own, as each process on the desktop opens its own; the card's mix goes on between them.
#include <memory>

#include "platform/audio/sound_output.h"
#include "platform/clock/pc_clock.h"
#include "platform/sound_parts.h"

namespace dos {

// Sound parts whose machine time 0 is `origin` on the page's clock (in cycles).
std::unique_ptr<SoundParts> OpenWebSound(Cycles origin);

// The page's mix as a steered run's sound output (sound_output.h), on the page's clock.
std::unique_ptr<SoundOutput> OpenWebSoundOutput();

// The page's clock in cycles.
Cycles PageCycles();

}  // namespace dos
