#include "steering/steered_run.h"

#include "engine/runner/main_sequence.h"

namespace zv {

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
      from = hooks.Find(back);
      goneBack = true;
    }
  }
}

}  // namespace zv
