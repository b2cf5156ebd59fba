#pragma once
// Make Levels' screen: the map drawn as the game draws it on the level's background, the
// player at the start, the cursor, the rectangle chosen and each finding of the checker at its
// cell; above it the status line (the cell, its code and name, the checker's verdict), below it
// the finding here, what is painted and where the level lives, and the keys. Its boxes (the
// palette, the choices, the questions) are drawn over the map.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/level_checks.h"
#include "editor/level_editing.h"
#include "editor/level_text.h"

namespace zv::launcher {

constexpr int kEditorStatusRow = 1;
constexpr int kEditorFindingRow = 23;
constexpr int kEditorInfoRow = 24;
constexpr int kEditorKeysRow = 25;

struct EditorView {
  editor::MapCell cursor{3, 21};
  std::optional<editor::MapRect> selection;
  char brush = '1';
  std::vector<editor::Finding> findings;
  std::string verdict;       // the checker's word on the status line
  bool verdictSound = false;  // no faults: said in green
  std::string note;          // what the last command did, until the next key
  std::string where;         // the pack and the level file
  bool unsaved = false;
};

void DrawEditor(const editor::LevelText& level, const EditorView& view);

// A code as the status line names it: the character, or its byte in hex.
std::string ShownCode(char code);
// A level's background colour as the editor names it: "3 cyan", or the number alone for one
// the screen has not.
std::string BackgroundName(int colour);

// A box of choices over the map: Up and Down (Left and Right across `columns`) move, Enter
// picks; Esc gives -1. `pick` may take another key for a choice (a typed code in the palette).
// `draw` draws a choice's own mark (a code's glyph) in front of its text, at row, col.
struct EditorChoices {
  std::string heading;
  std::vector<std::string> items;
  int selected = 0;
  int columns = 1;
  std::function<std::optional<int>(const std::string& key)> pick;
  std::function<void(int item, int row, int col)> mark;
  int markWidth = 0;
  std::function<void(int item)> moved;  // the choice the marker is on now (and at the start)
};
int ChooseInEditor(const EditorChoices& choices);
// A message over the map, until a key; returns the key.
std::string MessageInEditor(const std::string& heading, const std::vector<std::string>& lines);

// The look of a map cell's code on the level's background: its glyph and colours as the game
// draws it (a random colour fixed), or a plain mark for a code the game does not draw.
struct CellLook {
  std::uint8_t glyph;
  int foreground;
  int background;
  bool drawn;  // the game draws it
};
CellLook LookOf(char code, int levelBackground);

}  // namespace zv::launcher
