// The editor's commands: painting, rectangles, the palette and the other boxes, saving and
// leaving (level_editor_session.h).
#include <filesystem>
#include <system_error>

#include "editor/cell_codes.h"
#include "editor/level_files.h"
#include "launcher/level_editor_session.h"
#include "launcher/music_preview.h"
#include "launcher/screens.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"

namespace zv::launcher {
namespace {

using editor::MapCell;
using editor::MapRect;

std::string Size(const MapRect& area) { return std::to_string(area.Cols()) + " by " + std::to_string(area.Rows()); }

}  // namespace

// With a rectangle begun, the code fills it from the anchor to the cursor, the anchor is dropped
// and `advance` has no effect. Otherwise one cell is painted, and the step to the right comes
// after it. Either way the code becomes the brush, which Palette() preselects.
void EditorSession::PaintCode(char code, bool advance) {
  view_.brush = code;
  if (anchor_) {
    const MapRect area{*anchor_, view_.cursor};
    editing_.Fill(area, code);
    anchor_.reset();
    view_.note = "Filled " + Size(area) + " cells with " + ShownCode(code) + " " + std::string(editor::CellCodeName(code)) + ".";
    return;
  }
  editing_.Paint(view_.cursor, code);
  if (advance) Move(1, 0);
}

void EditorSession::ClearHere() {
  if (anchor_) {
    const MapRect area{*anchor_, view_.cursor};
    editing_.Clear(area);
    anchor_.reset();
    view_.note = "Cleared " + Size(area) + " cells.";
    return;
  }
  editing_.Paint(view_.cursor, editor::kOpenCode);
}

// Steps left before clearing, so the cell opened is the one moved to. Unlike ClearHere(), it does
// not look at the anchor.
void EditorSession::Backspace() {
  Move(-1, 0);
  editing_.Paint(view_.cursor, editor::kOpenCode);
}

void EditorSession::Copy() {
  // With no rectangle begun, both corners are the cursor, so the one cell under it is copied.
  const MapRect area = anchor_ ? MapRect{*anchor_, view_.cursor} : MapRect{view_.cursor, view_.cursor};
  clip_ = editing_.Copy(area);
  anchor_.reset();
  view_.note = "Copied " + Size(area) + " cells: F8 pastes them.";
}

void EditorSession::Paste() {
  if (clip_.empty()) {
    view_.note = "Nothing copied yet: F6 begins a rectangle, F7 copies it.";
    return;
  }
  editing_.Paste(clip_, view_.cursor);
  view_.note = "Pasted " + std::to_string(clip_.cols) + " by " + std::to_string(clip_.rows) + " cells.";
}

void EditorSession::Palette() {
  const auto codes = editor::CellCodes();
  EditorChoices choices;
  choices.heading = "Palette: Enter paints, Esc closes";
  choices.columns = 2;
  const int background = editing_.level().BackgroundColour();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    choices.items.push_back(ShownCode(codes[i].code) + " " + std::string(codes[i].name));
    if (codes[i].code == view_.brush) choices.selected = static_cast<int>(i);
  }
  choices.markWidth = 1;
  // This and `pick` capture by reference, so they may be used only while this function's locals
  // live; ChooseInEditor() is called within that time.
  choices.mark = [&](int item, int row, int col) {
    const CellLook look = LookOf(codes[static_cast<std::size_t>(item)].code, background);
    PrintAt(row, col, std::string(1, static_cast<char>(look.glyph)), look.foreground, look.background);
  };
  // A key typed there picks its own code.
  choices.pick = [&](const std::string& key) -> std::optional<int> {
    // Only a one-character key can match: for "F6" or an empty string the loop ends at once and
    // nothing is picked.
    for (std::size_t i = 0; key.size() == 1 && i < codes.size(); ++i) {
      if (codes[i].code == key[0]) return static_cast<int>(i);
    }
    return std::nullopt;
  };
  const int picked = ChooseInEditor(choices);
  // The cursor stays where it is after a pick, and with a rectangle begun the picked code fills
  // it.
  if (picked >= 0) PaintCode(codes[static_cast<std::size_t>(picked)].code, false);
}

void EditorSession::ChooseBackground() {
  EditorChoices choices;
  choices.heading = "Background colour";
  for (int colour = 0; colour < editor::kBackgroundColours; ++colour) {
    choices.items.push_back(BackgroundName(colour));
  }
  // Items are added in order of colour number, so an item's index is the colour itself: it serves
  // as the selection, the swatch's background and the value set, with no lookup.
  choices.selected = editing_.level().BackgroundColour();
  choices.markWidth = 2;
  choices.mark = [](int item, int row, int col) { PrintAt(row, col, "  ", dos::kBlack, item); };
  const int picked = ChooseInEditor(choices);
  if (picked >= 0) editing_.SetBackgroundColour(picked);
}

void EditorSession::ChooseMusic() {
  const std::vector<std::string> names = editor::MusicFilesIn(place_.musicFolders);
  if (names.empty()) {
    view_.note = "No music files (*.MUS) in the pack's folder or the game folder.";
    return;
  }
  EditorChoices choices;
  choices.heading = "Music: each plays as you come to it";
  choices.items = names;
  const std::string current = editing_.level().MusicFileName();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A level whose music file is not among the names leaves the box at its default selection.
    if (names[i] == current) choices.selected = static_cast<int>(i);
  }
  // Declared outside the callback, so the same preview serves each move and lasts until the choice
  // has been made.
  MusicPreview preview;
  choices.moved = [&](int item) {
    const std::string& name = names[static_cast<std::size_t>(item)];
    try {
      preview.Play(name, dos::GameFolder(editor::FolderHolding(place_.musicFolders, name)).Read(name));
    } catch (const dos::FileError&) {
      // Unreadable: the checker says so once it is chosen.
    }
  };
  const int picked = ChooseInEditor(choices);
  if (picked >= 0) editing_.SetMusicFileName(names[static_cast<std::size_t>(picked)]);
}

void EditorSession::Help() {
  // Two keys a line, then what the keys do not say.
  std::vector<std::string> cells;
  for (const EditorKey& key : EditorKeys()) {
    if (key.name == nullptr) continue;
    std::string cell = key.name;
    // Pads a short name with blanks to 10 characters, and would cut a longer one.
    cell.resize(10, ' ');
    cells.push_back(cell + key.does);
  }
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    std::string line = cells[i];
    // The left cell gets 28 characters, 10 of name and 18 of description, and anything beyond that
    // is cut; the right cell keeps its full length. With an odd number of cells the last line has
    // no right one.
    line.resize(28, ' ');
    lines.push_back(line + (i + 1 < cells.size() ? cells[i + 1] : ""));
  }
  lines.insert(lines.end(), {"", "Each printable key paints its own code (1 ~ W S P ...); a rectangle begun with F6 is filled.",
                             "The mouse paints the last code where it is pressed and dragged.",
                             "A win from the start (F9) is kept as the level's proof."});
  MessageInEditor("Make Levels: the keys", lines);
}

bool EditorSession::Save() {
  const std::string bytes = editing_.level().Bytes();
  try {
    std::error_code ec;
    // The error code keeps a failure here from throwing a filesystem_error, which is not the type
    // caught below.
    std::filesystem::create_directories(place_.folder, ec);  // a new pack's folder
    editor::SaveLevelFile(place_.folder, place_.fileName, bytes);
  } catch (const dos::FileError& error) {
    view_.note = std::string("Not saved: ") + error.what();
    return false;
  }
  // Reached only when the write went through, so a failed save leaves the level marked as changed.
  // This must come before KeepProof(), which does nothing while there are unsaved changes.
  editing_.MarkSaved();
  isNew_ = false;
  KeepProof();
  view_.note = "Saved " + place_.shown + ".";
  return true;
}

// True means the editor may be left. Choosing to save leaves only if Save() succeeds, so a failed
// write keeps the player with the level; an answer other than the first two stays as well.
bool EditorSession::MayLeave() {
  if (!editing_.Unsaved()) return true;
  EditorChoices choices;
  choices.heading = "The level has changes";
  choices.items = {"Save them and leave", "Leave them unsaved", "Go back to the level"};
  const int picked = ChooseInEditor(choices);
  if (picked == 0) return Save();
  return picked == 1;
}

}  // namespace zv::launcher
