// The actor sweep: down each column, columns left to right. An actor that moves right or down
// lands on a cell not swept yet; its moved mark keeps it from moving twice, and the second
// pass takes the marks off again before the player's step. Sweep order decides who takes a
// contested cell.
#include "engine/actors/actor_types.h"
#include "engine/actors/actors.h"
#include "engine/display/draw.h"
#include "engine/state.h"

namespace zv {
namespace {

constexpr int kFirstSweptCol = 1;
constexpr int kLastSweptCol = 78;
constexpr int kFirstSweptRow = 1;
constexpr int kLastSweptRow = 22;

constexpr CellCode kStar{"*"};
constexpr CellCode kTeleporterIn{"I"};
constexpr CellCode kTeleporterOut{"O"};

void SweepCell(int col, int row) {
  // The redraw gives stars and teleporters their changing colours.
  const CellCode& cell = game.grid(col, row);
  if (cell == kStar || cell == kTeleporterIn || cell == kTeleporterOut) DrawTile(col, row);
  for (const ActorType& type : kActorTypes) {
    // Each test sees the cell as the move before it left it.
    if (game.grid(col, row) == type.code && game.frameCount % type.everyFrames == 0) type.move(col, row);
  }
}

void UnmarkCell(int col, int row) {
  const CellCode& cell = game.grid(col, row);
  for (const ActorType& type : kActorTypes) {
    if (cell == type.movedMark) {
      game.grid.Set(col, row, type.code);
      return;
    }
  }
}

}  // namespace

void SweepActors() {
  for (int col = kFirstSweptCol; col <= kLastSweptCol; ++col) {
    for (int row = kFirstSweptRow; row <= kLastSweptRow; ++row) SweepCell(col, row);
  }
  for (int col = kFirstSweptCol; col <= kLastSweptCol; ++col) {
    for (int row = kFirstSweptRow; row <= kLastSweptRow; ++row) UnmarkCell(col, row);
  }
}

}  // namespace zv
