#pragma once
// A runner start that can be taken back to moments it kept: practice going back, a watched
// demo seeking, a practice demo's goings back replayed. The engine's own run has no such
// thing; it is taken up again at the end of a frame (GoOnAndCloseRunner).
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/steered_sound.h"
#include "platform/keyboard/key_timeline.h"
#include "platform/machine.h"
#include "steering/play_moment.h"

namespace zv {

// What a steered run asks of whoever steers it. Virtual, not callbacks: a demo's viewer waits
// for the player inside Resumed, and the page's Asyncify unwinds plain calls through it.
class SteeredRunHooks {
 public:
  virtual ~SteeredRunHooks() = default;
  // The moment a timeline's going back names; throws (a DemoOverrun, say) when the run has
  // none such. By default the going back goes on up.
  virtual std::shared_ptr<const PlayMoment> Find(const dos::GoesBack& back) { throw back; }
  // Before the run starts again from its beginning (a TakeBack without a moment): the machine,
  // the game folder and whoever watches made as they were at the start.
  virtual void Restart() {}
  // After a moment is put back, before play goes on from it; `goneBack` for a timeline's going
  // back (the run as it went goes on), false for a TakeBack.
  virtual void Resumed(const PlayMoment& /*moment*/, bool /*goneBack*/) {}
};

// `found`, the moment kept at the frame end `back` names, when it is the one `back` goes to:
// a frame end among the `played` so far, at the frame `back` names. Else throws DemoOverrun
// ("SOURCE: the demo goes back to frame ..., which it has not played"; no "SOURCE: " when
// `source` is empty).
std::shared_ptr<const PlayMoment> CheckedGoingBack(const dos::GoesBack& back, long played,
                                                   std::shared_ptr<const PlayMoment> found, const std::string& source);

// Runs `start` (RunWorld or RunFinale with its switch), or the runner from moment `from`
// when one is given, and from each moment a TakeBack or a GoesBack brings, until the runner
// ends; returns its status. Anything else thrown goes on up.
int RunSteered(const std::function<int()>& start, dos::Machine& machine, dos::SteeredSound& sound,
               SteeredRunHooks& hooks, std::shared_ptr<const PlayMoment> from = nullptr);

}  // namespace zv
