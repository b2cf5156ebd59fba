#pragma once
// The actors swept frame by frame on a painted map, the player held still.
#include <utility>
#include <vector>

#include "tests/play/play_fixture.h"

namespace zv::test {

using Where = std::pair<int, int>;  // (column, row)

class ActorTest : public PlayTest {
 protected:
  // SweepActors, then frameCount and the patterns moved on, as the frame loop does.
  void SweepActorFrame();
  void SweepActorFrames(int count);
  // The cell of the one actor with this code (plain or marked), or (-1, -1).
  static Where Find(char code);
  // Every cell holding this code, in sweep order.
  static std::vector<Where> FindAll(char code);
};

}  // namespace zv::test
