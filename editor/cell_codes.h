#pragma once
// Every code a level's map holds, with the name the editor gives it, in the order of its
// palette: the table is data. A code the game does not know is named as such.
#include <span>
#include <string_view>

namespace zv::editor {

struct CellCodeEntry {
  char code;
  std::string_view name;
};

// The palette, one entry a code.
std::span<const CellCodeEntry> CellCodes();
// The entry of `code`, or nullptr for a byte that is no level code.
const CellCodeEntry* FindCellCode(char code);
// Its name, or "not a level code".
std::string_view CellCodeName(char code);
// Whether a key types it: the printable characters, each painting its own code. The others
// (the bomb supply, the harmful bar) come from the palette.
bool KeyTypes(char code);

// The codes the editor paints by name.
constexpr char kOpenCode = '0';
constexpr char kBombSupplyCode = '\xA2';
constexpr char kHarmfulBarCode = '\xB3';

}  // namespace zv::editor
