// The actor sweep: down each column, columns left to right. An actor that moves right or down
// lands on a cell not swept yet; its moved mark keeps it from moving twice, and the second
// pass takes the marks off again before the player's step. Sweep order decides who takes a
// contested cell.
#include <array>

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
constexpr int kSweptRows = kLastSweptRow - kFirstSweptRow + 1;

constexpr CellCode kStar{"*"};
constexpr CellCode kTeleporterIn{"I"};
constexpr CellCode kTeleporterOut{"O"};

// The first characters of the codes the sweep acts on. Most cells are ground or wall, and a
// look at one character passes them by.
constexpr std::array<bool, 256> kSweptFirstCharacters = [] {
  std::array<bool, 256> swept{};
  for (const CellCode& code : {kStar, kTeleporterIn, kTeleporterOut}) swept[static_cast<unsigned char>(code.first())] = true;
  for (const ActorType& type : kActorTypes) swept[static_cast<unsigned char>(type.code.first())] = true;
  return swept;
}();

// Which types move in this sweep, in the order of kActorTypes; frameCount stays put meanwhile.
using DueTypes = std::array<bool, kActorTypes.size()>;

void SweepCell(int col, int row, const DueTypes& due) {
  const CellCode& cell = game.grid(col, row);
  if (!kSweptFirstCharacters[static_cast<unsigned char>(cell.first())]) return;
  // The redraw gives stars and teleporters their changing colours.
  if (cell == kStar || cell == kTeleporterIn || cell == kTeleporterOut) DrawTile(col, row);
  for (std::size_t i = 0; i < kActorTypes.size(); ++i) {
    // Each test sees the cell as the move before it left it.
    if (due[i] && game.grid(col, row) == kActorTypes[i].code) kActorTypes[i].move(col, row);
  }
}

void UnmarkCell(int col, int row) {
  const CellCode& cell = game.grid(col, row);
  if (!kSweptFirstCharacters[static_cast<unsigned char>(cell.first())]) return;
  for (const ActorType& type : kActorTypes) {
    if (cell == type.movedMark) {
      game.grid.Set(col, row, type.code);
      return;
    }
  }
}

}  // namespace

// Each column is swept whole, its 22 rows unrolled: the visits of ground and wall are most of
// a frame's work.
void SweepActors() {
  DueTypes due{};
  for (std::size_t i = 0; i < kActorTypes.size(); ++i) due[i] = game.frameCount % kActorTypes[i].everyFrames == 0;
  for (int col = kFirstSweptCol; col <= kLastSweptCol; ++col) {
#pragma GCC unroll kSweptRows
    for (int row = kFirstSweptRow; row <= kLastSweptRow; ++row) SweepCell(col, row, due);
  }
  for (int col = kFirstSweptCol; col <= kLastSweptCol; ++col) {
#pragma GCC unroll kSweptRows
    for (int row = kFirstSweptRow; row <= kLastSweptRow; ++row) UnmarkCell(col, row);
  }
}

}  // namespace zv
