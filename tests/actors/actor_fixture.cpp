/*
 * Drives the actor sweep over the shared game state frame by frame and finds actors by scanning
 * the grid column by column, top to bottom.
 */
#include "tests/actors/actor_fixture.h"

#include "engine/actors/actors.h"
#include "engine/state.h"

namespace zv::test {

void ActorTest::SweepActorFrame() {
  SweepActors();
  // Raised before AdvancePatterns, which goes by the new count: the patterns move on for the frame
  // to come.
  game.frameCount += 1;
  AdvancePatterns();
}

void ActorTest::SweepActorFrames(int count) {
  for (int i = 0; i < count; ++i) SweepActorFrame();
}

Where ActorTest::Find(char code) {
  std::vector<Where> all = FindAll(code);
  return all.empty() ? Where{-1, -1} : all.front();
}

std::vector<Where> ActorTest::FindAll(char code) {
  std::vector<Where> found;
  for (int col = 0; col < kGridCols; ++col) {
    for (int row = 0; row < kGridRows; ++row) {
      if (game.grid(col, row).first() == code) found.emplace_back(col, row);
    }
  }
  return found;
}

}  // namespace zv::test
