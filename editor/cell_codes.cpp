/*
 * Holds the editor's names for map bytes in one table and answers lookups on it. The palette is
 * the front part of that table; FindCellCode searches only that part, while CellCodeName searches
 * the whole.
 */
#include "editor/cell_codes.h"

#include <array>

namespace zv::editor {
namespace {

// A new level code goes before the blank, since the palette leaves out the last three by position:
// 34 of 37. Raise the size with it; a size too large would add empty entries at the end and shift
// that cut.
constexpr std::array<CellCodeEntry, 37> kCellCodes = {{
    // code    name
    {'0',     "open ground"},
    {'1',     "wall, green"},
    {'2',     "wall, yellow"},
    {'3',     "wall, stone"},
    {'4',     "wall, brown"},
    {'5',     "wall, white"},
    {'6',     "wall, unseen"},
    {'7',     "wall, unseen"},
    {'8',     "wall, unseen"},
    {'9',     "wall, unseen"},
    {'W',     "diamond W"},
    {'X',     "diamond X"},
    {'Y',     "diamond Y"},
    {'Z',     "diamond Z"},
    {'S',     "walker"},
    {'=',     "chaser"},
    {'?',     "rover"},
    {'*',     "star"},
    {'I',     "teleporter entrance"},
    {'O',     "teleporter exit"},
    {'\xA2',  "bomb supply"},
    {'^',     "lava"},
    {'\xB3',  "harmful bar"},
    {'~',     "water"},
    {'[',     "climbing, left vine"},
    {']',     "climbing, right vine"},
    {'+',     "climbing, ladder"},
    {'<',     "one-way left"},
    {'>',     "one-way right"},
    {'L',     "open, stops actors (L)"},
    {'R',     "open, stops actors (R)"},
    {'P',     "open, stops actors (P)"},
    {'.',     "open, a dot"},
    {'H',     "open, a dark face"},
    {' ',     "blank (not a level code)"},
    {',',     "comma (ends the map line)"},
    {'"',     "double quote (starts a quoted field)"},
}};

// The last three are kept for their names only: bytes a key types that the game does not draw
// or that break the line; the palette offers the level's own codes.
constexpr std::size_t kPaletteCodes = kCellCodes.size() - 3;

}  // namespace

std::span<const CellCodeEntry> CellCodes() { return std::span(kCellCodes).first(kPaletteCodes); }

// Blank, comma and double quote give nullptr here, though CellCodeName has names for them.
const CellCodeEntry* FindCellCode(char code) {
  for (const CellCodeEntry& entry : CellCodes()) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

std::string_view CellCodeName(char code) {
  for (const CellCodeEntry& entry : kCellCodes) {
    if (entry.code == code) return entry.name;
  }
  return "not a level code";
}

bool KeyTypes(char code) {
  // Plain char may be signed, so the byte is compared by its value from 0 to 255.
  const auto byte = static_cast<unsigned char>(code);
  return byte >= 0x20 && byte < 0x7F;
}

}  // namespace zv::editor
