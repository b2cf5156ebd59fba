#include "tests/play/play_fixture.h"

#include "engine/actors/actors.h"
#include "engine/play/play.h"
#include "engine/state.h"
#include "platform/screen/cp437.h"

namespace zv::test {

std::string NameFromWords(std::string_view words) {
  std::string name;
  bool startOfWord = true;
  for (char c : words) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      startOfWord = true;
      continue;
    }
    name += startOfWord && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    startOfWord = false;
  }
  return name;
}

void PlayTest::SetUp() {
  VirtualMachineTest::SetUp();
  MakeMap({});
}

void PlayTest::MakeMap(const std::vector<Paint>& paints) {
  LoadMap({});
  for (const Paint& paint : paints) {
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
  const std::string& text = log();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    std::size_t space = line.find(' ');
    if (space != std::string_view::npos && line.substr(space + 1) == event) ++count;
    start = end + 1;
  }
  return count;
}

std::string PlayTest::Cell(int col, int row) const {
  std::string out;
  for (char c : game.grid(col, row).text()) dos::AppendUtf8(out, dos::Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace zv::test
