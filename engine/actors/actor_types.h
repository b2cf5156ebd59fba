#pragma once
// The four actor types as the sweep sees them: the cell code, its moved mark, the cadence in
// frames and the move operation, in the order the sweep tests a cell.
#include <array>

#include "engine/actors/actors.h"
#include "engine/cell_code.h"

namespace zv {

constexpr int kWalkerEveryFrames = 2;
constexpr int kChaserEveryFrames = 8;
constexpr int kRoverEveryFrames = 3;
constexpr int kStarEveryFrames = 4;

struct ActorType {
  CellCode code;
  CellCode movedMark;  // the code with a trailing "D": moved in this sweep already
  int everyFrames;     // moves when frameCount MOD everyFrames = 0
  void (*move)(int c, int r);
};

inline constexpr std::array<ActorType, 4> kActorTypes = {{
    // code        mark             every               move
    {CellCode("S"), CellCode("SD"), kWalkerEveryFrames,  MoveSActor},     // walker
    {CellCode("="), CellCode("=D"), kChaserEveryFrames,  MoveEqActor},    // chaser
    {CellCode("?"), CellCode("?D"), kRoverEveryFrames,   MoveQActor},     // rover
    {CellCode("*"), CellCode("*D"), kStarEveryFrames,    MoveStarActor},  // star
}};

}  // namespace zv
