/*
 * Puts cells on an open map, runs the engine's player update over them and reads back the grid and
 * the log. MakeMap starts from an open map again, so the cells of a test go into one call. Frame
 * sweeps the actors before the player's step, and counts the frame and advances the patterns after
 * it.
 */
#include "tests/play/play_fixture.h"

#include "engine/actors/actors.h"
#include "engine/play/play.h"
#include "engine/state.h"
#include "platform/screen/cp437.h"
#include "tests/support/logged_events.h"

namespace zv::test {

void PlayTest::SetUp() {
  VirtualMachineTest::SetUp();
  MakeMap({});
}

void PlayTest::MakeMap(const std::vector<Paint>& paints) {
  LoadMap({});
  for (const Paint& paint : paints) {
    // Converted first so that one byte is one column: "│" is three bytes in UTF-8 but one in
    // CP437.
    const std::string cells = dos::Utf8ToCp437(paint.cells);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      game.grid.Set(paint.col + static_cast<int>(i), paint.row, CellCode(std::string_view(&cells[i], 1)));
    }
  }
}

void PlayTest::PlacePlayer(int col, int row) {
  game.playerCol = col;
  game.playerRow = row;
}

void PlayTest::Press(std::string_view key) { machine().keys.Push(key); }

void PlayTest::Step(std::string_view key) {
  if (!key.empty()) Press(key);
  UpdatePlayer();
}

void PlayTest::Frame(std::string_view key) {
  SweepActors();
  Step(key);
  game.frameCount += 1;
  AdvancePatterns();
}

int PlayTest::Count(std::string_view event) const {
  int count = 0;
  // The whole event is compared, so "sfx 1" does not count "sfx 13".
  for (const LoggedEvent& logged : LoggedEvents(log())) count += logged.event == event ? 1 : 0;
  return count;
}

std::string PlayTest::Cell(int col, int row) const {
  std::string out;
  for (char c : game.grid(col, row).text()) dos::AppendUtf8(out, dos::Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace zv::test
