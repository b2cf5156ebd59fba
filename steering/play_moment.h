#pragma once
// A moment of play at the end of a frame: everything a later frame depends on, the engine's
// and the machine's. Put back, with the runner taken up there (GoOnAndCloseRunner), the run
// goes on exactly as it went from that moment: the screen, the event log, TEMP.DAT, the
// music's timing. A watched demo seeks by these, and practice goes back to them.
#include <memory>

#include "engine/random.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "platform/audio/steered_sound.h"
#include "platform/machine.h"

namespace zv {

struct PlayMoment {
  long frame = 0;  // the frame that has just ended
  State game;
  RunnerVariant variant;
  RandomState random;
  dos::MachineMoment machine;
  dos::Cycles now = 0;  // the machine's clock
  dos::SteeredSound::Moment sound;
};

// The moment now, at the end of frame `frame`; the machine runs on `sound`.
std::shared_ptr<const PlayMoment> KeepMoment(dos::Machine& machine, dos::SteeredSound& sound, long frame);
// Everything put back as it was at `moment`, the host's clock too; the sound is silent until
// told to sound again.
void PutBack(const PlayMoment& moment, dos::Machine& machine, dos::SteeredSound& sound);
// About what a moment holds in memory, its texts included.
std::size_t BytesOf(const PlayMoment& moment);

// Thrown from inside a run (a wait, a key source, an observer) to take it back to a moment
// it kept: the run is put back there and goes on from it (steered_run.h).
struct TakeBack {
  std::shared_ptr<const PlayMoment> moment;
};

}  // namespace zv
