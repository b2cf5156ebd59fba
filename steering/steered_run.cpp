/*
 * Runs a start function or a kept moment in a loop: a thrown TakeBack or GoesBack picks where the
 * next pass begins, and a normal return ends it.
 */
#include "steering/steered_run.h"

#include "demo/demo_budget.h"
#include "engine/runner/main_sequence.h"
#include "platform/files/game_folder.h"

namespace zv {

std::shared_ptr<const PlayMoment> CheckedGoingBack(const dos::GoesBack& back, long played,
                                                   std::shared_ptr<const PlayMoment> found, const std::string& source) {
  // Frame ends count from 0: with 5 played, only 0 to 4 can pass. A null `found` falls through to
  // the throw.
  if (back.played < played && found && found->frame == back.frame) return found;
  const std::string fault = "the demo goes back to frame " + std::to_string(back.frame) + " (frame end " +
                            std::to_string(back.played) + "), which it has not played";
  throw DemoOverrun(source.empty() ? fault : dos::ShownName(source) + ": " + fault);
}

int RunSteered(const std::function<int()>& start, dos::Machine& machine, dos::SteeredSound& sound,
               SteeredRunHooks& hooks, std::shared_ptr<const PlayMoment> from) {
  bool goneBack = false;
  bool restart = false;
  for (;;) {
    try {
      if (!from) {
        if (restart) hooks.Restart();
        return start();
      }
      PutBack(*from, machine, sound);
      hooks.Resumed(*from, goneBack);
      return GoOnAndCloseRunner();
    } catch (const TakeBack& back) {
      from = back.moment;
      goneBack = false;
      restart = true;
    } catch (const dos::GoesBack& back) {
      // Find runs inside a handler, so whatever it throws, the default's GoesBack included, leaves
      // RunSteered instead of reaching these catches again.
      from = hooks.Find(back);
      goneBack = true;
    }
  }
}

}  // namespace zv
