/*
 * Runs a program to its end, going back whenever a TakeBack or GoesBack exception asks for it.
 * Each pass of the loop either starts afresh or, given a moment, puts that back and goes on from
 * there.
 */
#include "programs/steered_run.h"

#include "engine/runner/main_sequence.h"

namespace zv {

int RunSteered(const std::function<int()>& start, dos::Machine& machine, dos::SteeredSound& sound,
               const SteeredRunHooks& hooks, std::shared_ptr<const PlayMoment> from) {
  bool goneBack = false;
  bool restart = false;
  for (;;) {
    try {
      if (!from) {
        if (restart && hooks.restart) hooks.restart();
        return start();
      }
      PutBack(*from, machine, sound);
      if (hooks.resumed) hooks.resumed(*from, goneBack);
      return GoOnAndCloseRunner();
    } catch (const TakeBack& back) {
      // An empty moment leads to a fresh start, with the restart hook called first.
      from = back.moment;
      goneBack = false;
      restart = true;
    } catch (const dos::GoesBack& back) {
      if (!hooks.find) throw;
      from = hooks.find(back);
      goneBack = true;
    }
  }
}

}  // namespace zv
