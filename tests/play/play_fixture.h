#pragma once
// Frames of play on the virtual machine without the frame loop: an open map of "0", cells
// painted onto it, keys pushed before a step, and what the engine logged.
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/virtual_machine.h"

namespace zv::test {

// Cells written along a row from (col, row), one character each (UTF-8 for CP437).
struct Paint {
  int col;
  int row;
  std::string cells;
};

class PlayTest : public VirtualMachineTest {
 protected:
  void SetUp() override;

  // An open map ("0" in rows 2-22, columns 1-78) with these cells painted on it.
  void MakeMap(const std::vector<Paint>& paints);
  void PlacePlayer(int col, int row);
  void Press(std::string_view key);
  // One UpdatePlayer, with `key` waiting when it is not empty.
  void Step(std::string_view key = {});
  // One whole frame as the frame loop runs it, without the status line and the end tests.
  void Frame(std::string_view key = {});
  // How often the engine logged this event ("sfx 13").
  int Count(std::string_view event) const;
  std::string Cell(int col, int row) const;
};

}  // namespace zv::test
