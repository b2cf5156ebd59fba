// The actor sweep: down each column, columns left to right. An actor that moves right or down
// lands on a cell not swept yet; its moved mark keeps it from moving twice, and the second
// pass takes the marks off again before the player's step. Sweep order decides who takes a
// contested cell.
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/actors/actor_types.h"
#include "engine/actors/actors.h"
#include "engine/display/draw.h"
#include "engine/grid.h"
#include "engine/state.h"

namespace zv {
namespace {

constexpr int kFirstSweptCol = 1;
constexpr int kLastSweptCol = 78;
constexpr int kFirstSweptRow = 1;
constexpr int kLastSweptRow = 22;
constexpr std::uint32_t kSweptRowBits = ((std::uint32_t{1} << (kLastSweptRow + 1)) - 1) & ~((std::uint32_t{1} << kFirstSweptRow) - 1);

constexpr CellCode kStar{"*"};
constexpr CellCode kTeleporterIn{"I"};
constexpr CellCode kTeleporterOut{"O"};

// The grid flags the cells whose code starts with one of its swept characters, and the sweep
// visits only those: every code it acts on must be flagged, and nothing else.
constexpr bool FlagsExactlyTheSweptCodes() {
  std::array<bool, 256> swept{};
  for (const CellCode& code : {kStar, kTeleporterIn, kTeleporterOut}) swept[static_cast<unsigned char>(code.first())] = true;
  for (const ActorType& type : kActorTypes) {
    swept[static_cast<unsigned char>(type.code.first())] = true;
    if (type.movedMark.first() != type.code.first()) return false;
  }
  for (int c = 1; c < 256; ++c) {
    const char first = static_cast<char>(c);
    if (swept[static_cast<std::size_t>(c)] != Grid::IsSwept(CellCode(std::string_view(&first, 1)))) return false;
  }
  return !Grid::IsSwept(CellCode{});
}
static_assert(FlagsExactlyTheSweptCodes(), "the grid's swept codes differ from the sweep's");

// The actor type whose code starts with each character, or -1: the sweep reads a cell's type
// off its first character instead of testing it against every type.
constexpr std::array<std::int8_t, 256> kTypeByFirstCharacter = [] {
  std::array<std::int8_t, 256> type{};
  type.fill(-1);
  for (std::size_t i = 0; i < kActorTypes.size(); ++i) type[static_cast<unsigned char>(kActorTypes[i].code.first())] = static_cast<std::int8_t>(i);
  return type;
}();

constexpr bool EveryTypeHasItsOwnFirstCharacter() {
  for (std::size_t i = 0; i < kActorTypes.size(); ++i) {
    if (kTypeByFirstCharacter[static_cast<unsigned char>(kActorTypes[i].code.first())] != static_cast<std::int8_t>(i)) return false;
  }
  return true;
}
static_assert(EveryTypeHasItsOwnFirstCharacter(), "two actor types share a first character");

// Which types move in this sweep, in the order of kActorTypes; frameCount stays put meanwhile.
using DueTypes = std::array<bool, kActorTypes.size()>;

void SweepCell(int col, int row, const DueTypes& due) {
  const CellCode& cell = game.grid(col, row);
  // The redraw gives stars and teleporters their changing colours.
  if (cell == kStar || cell == kTeleporterIn || cell == kTeleporterOut) DrawTile(col, row);
  // The types are tested in their order, each on the cell as the move before it left it; but
  // a move leaves its cell "0" or holding its own moved mark, which no type's test takes, so
  // only the type the cell holds at first can move here.
  const int type = kTypeByFirstCharacter[static_cast<unsigned char>(cell.first())];
  if (type >= 0 && due[static_cast<std::size_t>(type)] && cell == kActorTypes[static_cast<std::size_t>(type)].code) {
    kActorTypes[static_cast<std::size_t>(type)].move(col, row);
  }
}

void UnmarkCell(int col, int row) {
  const CellCode& cell = game.grid(col, row);
  const int type = kTypeByFirstCharacter[static_cast<unsigned char>(cell.first())];
  if (type >= 0 && cell == kActorTypes[static_cast<std::size_t>(type)].movedMark) {
    game.grid.Set(col, row, kActorTypes[static_cast<std::size_t>(type)].code);
  }
}

// Calls visit(col, row) on every swept cell whose code the grid flags, in sweep order: a cell
// holding anything else would be passed by. The flags are read afresh after each visit, so a
// cell that a move has just changed further down the same column is visited as it is then.
template <typename Visit>
void ForFlaggedCells(Visit visit) {
  for (int col = kFirstSweptCol; col <= kLastSweptCol; ++col) {
    std::uint32_t ahead = game.grid.SweptRows(col) & kSweptRowBits;
    while (ahead != 0) {
      const int row = std::countr_zero(ahead);
      visit(col, row);
      ahead = game.grid.SweptRows(col) & kSweptRowBits & (~std::uint32_t{1} << row);
    }
  }
}

}  // namespace

void SweepActors() {
  DueTypes due{};
  for (std::size_t i = 0; i < kActorTypes.size(); ++i) due[i] = game.frameCount % kActorTypes[i].everyFrames == 0;
  ForFlaggedCells([&due](int col, int row) { SweepCell(col, row, due); });
  ForFlaggedCells(UnmarkCell);
}

}  // namespace zv
