/*
 * Paints the level editor into the machine's text screen and runs its boxes on top. DrawEditor
 * works only from the level and the view it is given and keeps nothing between calls, so a change
 * shows at the next call. Each map cell gets its plain look from LookOf, then the start,
 * selection, finding and cursor are laid over it. The two box functions wait for keys themselves
 * and do not put back the map under them, so the editor has to be drawn again afterwards.
 */
#include "launcher/editor_view.h"

#include <algorithm>
#include <cstdio>

#include "editor/cell_codes.h"
#include "engine/cell_code.h"
#include "engine/display/tiles.h"
#include "launcher/screens.h"
#include "platform/keyboard/drawing_keys.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"

namespace zv::launcher {
namespace {

using editor::MapCell;

constexpr int kBoxBackground = dos::kBlue;
constexpr int kFindingBackground = dos::kRed;
constexpr int kCursorBackground = dos::kLightGrey;
constexpr int kSelectionBackground = dos::kCyan;
constexpr int kPlayerColour = dos::kCyan;  // as the game draws the player
// The teleporters and the star flicker in play; here each keeps one of its colours.
constexpr int kEntranceColour = dos::kLightGreen;
constexpr int kExitColour = dos::kLightMagenta;
constexpr int kStarColour = dos::kYellow;
constexpr std::uint8_t kFindingMark = '!';

// Indexed by the colour number, so the order here must stay that of the screen's colours.
const char* const kColourNames[editor::kBackgroundColours] = {"black", "blue", "green", "cyan", "red", "magenta", "brown", "light grey"};

// Pads with blanks or cuts to the width, so a row printed through it leaves nothing of a longer
// earlier text behind.
std::string Fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A finding without a cell matches nowhere, since an empty optional equals no MapCell. Of several
// on one cell the first is given; the pointer holds only while view.findings is unchanged.
const editor::Finding* FindingAt(const EditorView& view, MapCell cell) {
  for (const editor::Finding& finding : view.findings) {
    if (finding.cell == cell) return &finding;
  }
  return nullptr;
}

void PutCell(int row, int col, std::uint8_t glyph, int fg, int bg) {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(fg, bg);
  screen.Locate(row, col);
  screen.Print(glyph);
}

}  // namespace

std::string BackgroundName(int colour) {
  // The range is tested before the array is indexed: 3 gives "3 cyan", -1 gives just "-1".
  if (colour >= 0 && colour < editor::kBackgroundColours) return std::to_string(colour) + " " + kColourNames[colour];
  return std::to_string(colour);
}

CellLook LookOf(char code, int levelBackground) {
  // Only the low three bits count as a background, so 9 is drawn as 1.
  const int bg = levelBackground & 7;
  if (code == 'I') return {0x40, kEntranceColour, bg, true};
  if (code == 'O') return {0x40, kExitColour, bg, true};
  if (code == '*') return {0x2A, kStarColour, bg, true};
  if (const TileLook* tile = FindTile(CellCode(std::string_view(&code, 1)))) {
    // kLevelBackground in a tile stands for whatever colour the level has; another value is the
    // tile's own and stays.
    return {tile->glyph, tile->foreground, tile->background == kLevelBackground ? bg : tile->background, true};
  }
  // Not drawn by the game: the unseen walls show their digit, anything else itself.
  const auto byte = static_cast<std::uint8_t>(code);
  return {byte < 0x20 ? static_cast<std::uint8_t>('?') : byte, dos::kDarkGrey, bg, false};
}

std::string ShownCode(char code) {
  const auto byte = static_cast<unsigned char>(code);
  // A blank fails this test, so it is named "byte 0x20" instead of standing unseen between quotes.
  if (byte > 0x20 && byte < 0x7F) return std::string("\"") + code + "\"";
  // Compared as char, not through byte: where char is signed '\xA2' is -94 while byte is 162, and
  // the two would never match.
  if (code == '\xA2' || code == '\xB3') return std::string("\"") + code + "\"";  // CP437 shows them
  char text[16];
  std::snprintf(text, sizeof text, "byte 0x%02X", byte);
  return text;
}

void DrawEditor(const editor::LevelText& level, const EditorView& view) {
  // Masked for drawing only: the info row below prints the level's number as it is stored.
  const int bg = level.BackgroundColour() & 7;
  const MapCell start = level.Start();
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(dos::kLightGrey, dos::kBlack);
  for (int row = editor::kMapFirstRow; row <= editor::kMapLastRow; ++row) {
    for (int col = editor::kMapFirstCol; col <= editor::kMapLastCol; ++col) {
      const MapCell cell{col, row};
      CellLook look = LookOf(level.Cell(col, row), bg);
      // From here each layer overrides the one before: the cursor's colours hide a finding's, and
      // those hide the selection's. After the start, a glyph changes only where a finding lies on
      // a blank, so the mark still shows under the cursor.
      if (cell == start) look = {kGlyphPlayer, kPlayerColour, bg, true};
      if (view.selection && view.selection->Holds(cell)) look.background = kSelectionBackground;
      if (FindingAt(view, cell) != nullptr) {
        look.background = kFindingBackground;
        look.foreground = dos::kYellow;
        if (look.glyph == ' ') look.glyph = kFindingMark;
      }
      if (cell == view.cursor) {
        look.background = kCursorBackground;
        look.foreground = dos::kBlack;
      }
      PutCell(row, col, look.glyph, look.foreground, look.background);
    }
    PrintAt(row, editor::kMapLastCol + 1, "  ", dos::kLightGrey, dos::kBlack);
  }

  // The status line: the cell, its code and name; the checker's verdict at its right.
  const char code = level.Cell(view.cursor.col, view.cursor.row);
  std::string here = " " + std::to_string(view.cursor.col) + "," + std::to_string(view.cursor.row) + "  " + ShownCode(code) + " " +
                     std::string(editor::CellCodeName(code));
  if (view.cursor == start) here += " (start)";
  const std::string verdict = view.verdict + " ";
  // The verdict gets at most 44 columns and the cell's text the rest. On 80 columns a verdict of
  // 20 letters and its blank take 21, so room is 59 and the verdict starts at column 60.
  const std::size_t room = dos::kScreenCols - std::min<std::size_t>(verdict.size(), 44);
  PrintAt(kEditorStatusRow, 1, Fit(here, room), dos::kWhite, kBoxBackground);
  PrintAt(kEditorStatusRow, static_cast<int>(room) + 1, verdict.substr(0, dos::kScreenCols - room),
          view.verdictSound ? dos::kLightGreen : dos::kYellow, kBoxBackground);

  // The finding here (or what the last command did, or the level's first).
  std::string finding;
  int findingColour = dos::kLightRed;
  // The first that applies wins: a finding under the cursor hides the note, and the note hides the
  // level's first finding.
  if (const editor::Finding* at = FindingAt(view, view.cursor)) {
    finding = "Here: " + at->message;
  } else if (!view.note.empty()) {
    finding = view.note;
    findingColour = dos::kWhite;
  } else if (!view.findings.empty()) {
    const editor::Finding& first = view.findings.front();
    finding = (first.cell ? "At " + std::to_string(first.cell->col) + "," + std::to_string(first.cell->row) + ": " : std::string()) +
              first.message;
    if (view.findings.size() > 1) finding += " (1 of " + std::to_string(view.findings.size()) + ")";
  } else {
    finding = "No faults.";
    findingColour = dos::kLightGreen;
  }
  PrintAt(kEditorFindingRow, 1, Fit(" " + finding, dos::kScreenCols), findingColour, dos::kBlack);

  const std::string info = " Paint " + ShownCode(view.brush) + "  Colour " + BackgroundName(level.BackgroundColour()) + "  Music " +
                           level.MusicFileName() + "  Start " + std::to_string(start.col) + "," + std::to_string(start.row) + "  ";
  // Where the level lives, its end kept when the row has no room for all of it.
  std::string where = view.where + (view.unsaved ? " *" : "");
  // Sizes are unsigned, so the comparison comes before the subtraction. With 20 columns left, a
  // text of 30 becomes ".." and its last 18 characters, which keeps the " *" of an unsaved level.
  const std::size_t whereRoom = dos::kScreenCols > info.size() + 4 ? dos::kScreenCols - info.size() : 4;
  if (where.size() > whereRoom) where = ".." + where.substr(where.size() - whereRoom + 2);
  PrintAt(kEditorInfoRow, 1, Fit(info + where, dos::kScreenCols), dos::kLightGrey, dos::kBlack);
  // Row 25 stops a column short: a glyph in its last cell would scroll the screen.
  PrintAt(kEditorKeysRow, 1, Fit(" F1 keys  F2 save  F9 play  Tab palette  Ctrl+Z undo  Ctrl+Y redo  Esc leave", dos::kScreenCols - 1),
          dos::kDarkGrey, dos::kBlack);
}

int ChooseInEditor(const EditorChoices& choices) {
  const int count = static_cast<int>(choices.items.size());
  const int columns = std::max(1, choices.columns);
  // Rounded up, and the items run down each column first: 10 items in 3 columns give 4 rows, the
  // last column holding 2.
  const int perColumn = (count + columns - 1) / columns;
  std::size_t longest = choices.heading.size() + 2;
  for (const std::string& item : choices.items) longest = std::max(longest, item.size() + static_cast<std::size_t>(choices.markWidth));
  // Room for the marker, the blank before the text and a gap of one column to the next item.
  const int columnWidth = static_cast<int>(longest) + 3;
  const int width = std::min(dos::kScreenCols, columnWidth * columns + 3);
  const int top = std::max(editor::kMapFirstRow, (dos::kScreenRows - perColumn - 2) / 2);
  const int left = (dos::kScreenCols - width) / 2 + 1;
  int selected = std::clamp(choices.selected, 0, std::max(0, count - 1));
  int told = -1;
  for (;;) {
    // told starts at -1, so the first pass reports too. The call comes before the box is drawn, so
    // the box lands on top of anything the callback paints.
    if (choices.moved && told != selected) choices.moved(told = selected);
    DrawBox(top, perColumn, choices.heading, width);
    for (int i = 0; i < count; ++i) {
      const int row = top + 1 + i % perColumn;
      const int col = left + 2 + (i / perColumn) * columnWidth;
      const bool on = i == selected;
      PrintAt(row, col, on ? "\x10" : " ", dos::kYellow, on ? dos::kRed : kBoxBackground);
      if (choices.mark) choices.mark(i, row, col + 1);
      PrintAt(row, col + 1 + choices.markWidth, Fit(" " + choices.items[static_cast<std::size_t>(i)], static_cast<std::size_t>(columnWidth - 2 - choices.markWidth)),
              on ? dos::kYellow : dos::kLightGrey, on ? dos::kRed : kBoxBackground);
    }
    const std::string key = WaitForKey();
    // Adding count - 1 instead of taking 1 away keeps the remainder from going negative: from 0 of
    // 5 items it gives 4.
    if (key == dos::kKeyUp) selected = (selected + count - 1) % count;
    if (key == dos::kKeyDown) selected = (selected + 1) % count;
    if (key == dos::kKeyLeft && selected >= perColumn) selected -= perColumn;
    // Moves only when the next column has an item in that row: with 10 items in rows of 4, item 7
    // stays, as 11 does not exist.
    if (key == dos::kKeyRight && selected + perColumn < count) selected += perColumn;
    if (key == dos::kKeyEnter) return selected;
    if (key == dos::kKeyEsc) return -1;
    if (const auto pointer = dos::ParsePointerKey(key); pointer && pointer->kind == dos::PointerKey::Kind::kPress) {
      // Division rounds toward zero, so a press just left of the items also gives column 0; inside
      // tests the column itself for that reason.
      const int column = (pointer->col - left - 2) / columnWidth;
      const int index = column * perColumn + (pointer->row - top - 1);
      const bool inside = pointer->col >= left + 2 && column < columns && pointer->row > top && pointer->row <= top + perColumn;
      // A press on an empty place of the last column is inside but has no item, so the box stays
      // open.
      if (inside && index >= 0 && index < count) return index;
      if (!inside) return -1;  // a click beside the box closes it
    }
    // Asked about every key that has not closed the box, arrows included, after they have moved
    // the marker. Its number is returned as it stands.
    if (choices.pick) {
      if (const std::optional<int> picked = choices.pick(key)) return *picked;
    }
  }
}

std::string MessageInEditor(const std::string& heading, const std::vector<std::string>& lines) {
  constexpr int kWidth = 60;
  std::vector<std::string> shown;
  for (const std::string& line : lines) {
    const std::vector<std::string> parts = Wrapped(line, kWidth - 4);
    shown.insert(shown.end(), parts.begin(), parts.end());
    // A line that wraps to nothing still takes a row, which keeps the gaps between paragraphs.
    if (parts.empty()) shown.emplace_back();
  }
  const int room = editor::kMapLines - 3;
  if (static_cast<int>(shown.size()) > room) shown.resize(static_cast<std::size_t>(room));
  // Two rows more than the text, a blank one and the prompt: 3 lines give height 5, with the
  // prompt on top + 5.
  const int height = static_cast<int>(shown.size()) + 2;
  const int top = std::max(editor::kMapFirstRow, (dos::kScreenRows - height - 2) / 2);
  const int left = (dos::kScreenCols - kWidth) / 2 + 1;
  DrawBox(top, height, heading, kWidth);
  for (std::size_t i = 0; i < shown.size(); ++i) PrintAt(top + 1 + static_cast<int>(i), left + 2, shown[i], dos::kWhite, kBoxBackground);
  PrintAt(top + height, left + (kWidth - 11) / 2, "press a key", dos::kDarkGrey, kBoxBackground);
  // Keys typed before the message appeared must not dismiss it unread.
  dos::M().ClearKeys();
  return WaitForKey();
}

}  // namespace zv::launcher
