#pragma once
// The enemies: grid cells whose code names their type, moved by one sweep a frame.
namespace zv {

void SweepActors();      // redraws "*", "I", "O"; moves the actors due this frame; clears the marks
void AdvancePatterns();  // the shared pattern positions, each type on its cadence
void MoveSActor(int c, int r);     // walker
void MoveEqActor(int c, int r);    // chaser
void MoveQActor(int c, int r);     // rover
void MoveStarActor(int c, int r);  // star

}  // namespace zv
