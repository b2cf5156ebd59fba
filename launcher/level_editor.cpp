/*
 * Runs the level editor's loop: recheck the level if it changed, draw, wait for one key, carry it
 * out, until a command ends the loop. Edits go through editing_, whose revision number tells
 * Recheck when the findings are out of date. Quick checks run at once; the longer searches advance
 * in short pieces inside NextKey while no key is waiting. Draw gathers both results and the
 * editing state into view_, which is what gets drawn.
 */
#include "launcher/level_editor.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "editor/cell_codes.h"
#include "editor/level_files.h"
#include "engine/runner/level_file.h"
#include "launcher/launcher.h"
#include "launcher/level_editor_session.h"
#include "launcher/records.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"

namespace zv::launcher {
namespace {

using editor::MapCell;

// The searches behind the drawing take this long at a time, then look for keys.
constexpr std::chrono::milliseconds kSearchPiece{8};

// Handle looks keys up here, and a key without a row is tried as a code to paint. Rows with
// nullptr texts are covered by the help text of an earlier row, as Down, Left and Right are by
// "Arrows", so keep such rows after the one that describes them.
const EditorKey kEditorKeys[] = {
    // key               command                         help name     what it does
    {dos::kKeyUp,        EditorCommand::kUp,             "Arrows",     "move the cursor"},
    {dos::kKeyDown,      EditorCommand::kDown,           nullptr,      nullptr},
    {dos::kKeyLeft,      EditorCommand::kLeft,           nullptr,      nullptr},
    {dos::kKeyRight,     EditorCommand::kRight,          nullptr,      nullptr},
    {dos::kKeyHome,      EditorCommand::kRowStart,       "Home End",   "first/last column"},
    {dos::kKeyEnd,       EditorCommand::kRowEnd,         nullptr,      nullptr},
    {dos::kKeyPageUp,    EditorCommand::kTop,            "PgUp PgDn",  "top/bottom row"},
    {dos::kKeyPageDown,  EditorCommand::kBottom,         nullptr,      nullptr},
    {dos::kKeyEnter,     EditorCommand::kPaintBrush,     "Enter",      "paint it again"},
    {dos::kKeyTab,       EditorCommand::kPalette,        "Tab",        "the palette"},
    {dos::kKeyDelete,    EditorCommand::kClear,          "Del",        "clear to ground"},
    {dos::kKeyBackspace, EditorCommand::kBackspace,      "Backspace",  "clear leftwards"},
    {dos::kKeyF6,        EditorCommand::kSelect,         "F6",         "begin rectangle"},
    {dos::kKeyF7,        EditorCommand::kCopy,           "F7",         "copy rectangle"},
    {dos::kKeyF8,        EditorCommand::kPaste,          "F8 Ins",     "paste it here"},
    {dos::kKeyInsert,    EditorCommand::kPaste,          nullptr,      nullptr},
    {dos::kKeyF3,        EditorCommand::kStart,          "F3",         "the start here"},
    {dos::kKeyF4,        EditorCommand::kBackground,     "F4",         "background colour"},
    {dos::kKeyF5,        EditorCommand::kMusic,          "F5",         "the music"},
    {dos::kKeyF2,        EditorCommand::kSave,           "F2",         "save"},
    {dos::kKeyF9,        EditorCommand::kPlay,           "F9",         "play from start"},
    {dos::kKeyF10,       EditorCommand::kPlayFromCursor, "F10",        "play from cursor"},
    {dos::kKeyCtrlZ,     EditorCommand::kUndo,           "Ctrl+Z",     "undo, no limit"},
    {dos::kKeyCtrlY,     EditorCommand::kRedo,           "Ctrl+Y",     "redo"},
    {dos::kKeyF1,        EditorCommand::kHelp,           "F1",         "these keys"},
    {dos::kKeyEsc,       EditorCommand::kLeave,          "Esc",        "leave"},
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole run and shows the same
// rows that Handle matches.
std::span<const EditorKey> EditorKeys() { return kEditorKeys; }

void RunLevelEditor(ScreenHandover& display, const EditorPlace& place, const editor::LevelText& level, bool isNew) {
  EditorSession session(display, place, level, isNew);
  session.Run();
}

// The cursor begins on the level's start cell, or on the map's first cell when the start lies off
// the map, so that the cursor is on the map from the first drawing.
EditorSession::EditorSession(ScreenHandover& display, const EditorPlace& place, const editor::LevelText& level, bool isNew)
    : display_(display), place_(place), editing_(level), isNew_(isNew) {
  const MapCell start = level.Start();
  view_.cursor = editor::OnMap(start.col, start.row) ? start : MapCell{editor::kMapFirstCol, editor::kMapFirstRow};
  view_.where = place.shown;
  ReadKeptProof();
}

// drawingKeys_ is held exactly as long as the loop runs, and keys pressed before it are dropped.
// The note is cleared only once the next key has come, so a message set by Handle stays through
// the redraws made while waiting.
void EditorSession::Run() {
  drawingKeys_.emplace();
  dos::M().ClearKeys();
  for (;;) {
    Recheck();
    Draw();
    const std::string key = NextKey();
    view_.note.clear();
    if (!Handle(key)) break;
  }
  drawingKeys_.reset();
}

// Built anew for each check, because the folder depends on the music file the level names at that
// moment, and an edit can change that.
editor::CheckPlace EditorSession::Place() const {
  return {LevelFileName(place_.world), editor::FolderHolding(place_.musicFolders, editing_.level().MusicFileName())};
}

// The checks of every change; a sound level's searches start afresh behind the drawing.
void EditorSession::Recheck() {
  // Moving the cursor leaves the revision alone, so the checks and any search under way are kept.
  if (checkedRevision_ == editing_.revision()) return;
  checkedRevision_ = editing_.revision();
  const editor::CheckPlace place = Place();
  // quick_ is read just below and the lambda refers to locals, so the work has to be finished when
  // Run returns.
  aside_.Run([&] { quick_ = editor::CheckQuickly(editing_.level(), place); });
  // The old searches belong to the level before the change. Dropping them first also leaves none
  // behind when the new level is not searchable.
  searches_.reset();
  if (quick_.searchable) searches_ = std::make_unique<editor::LevelSearches>(editing_.level(), place);
}

// Counts the quick findings at once but those of the searches only when they are done, so a level
// can be called sound first and faulty later. With 2 quick findings and 1 from the finished
// searches the text is "Checker: 3 faults" and `sound` is false.
std::string EditorSession::Verdict(bool& sound) const {
  std::size_t faults = quick_.findings.size();
  if (searches_ && searches_->Done()) faults += searches_->findings().size();
  sound = faults == 0;
  if (faults > 0) return "Checker: " + std::to_string(faults) + (faults == 1 ? " fault" : " faults");
  if (!searches_ || !searches_->Done()) return "Checker: sound; finding the par";
  if (const std::optional<long> par = searches_->parFrames()) return "Checker: sound, par " + WinSeconds(*par) + " s";
  return "Checker: sound, but the bot found no win";
}

// The findings are assigned afresh from quick_ before those of the searches are appended, so
// repeated drawings don't pile up duplicates. Unfinished searches add nothing yet.
void EditorSession::Draw() {
  view_.findings = quick_.findings;
  if (searches_ && searches_->Done()) {
    view_.findings.insert(view_.findings.end(), searches_->findings().begin(), searches_->findings().end());
  }
  view_.verdict = Verdict(view_.verdictSound);
  view_.unsaved = editing_.Unsaved();
  view_.selection.reset();
  // The rectangle is taken from the anchor to the present cursor at every drawing, so it follows
  // the cursor without being stored anywhere else.
  if (anchor_) view_.selection = editor::MapRect{*anchor_, view_.cursor};
  DrawEditor(editing_.level(), view_);
}

// The next key; while the searches have work, they get the time between keys.
std::string EditorSession::NextKey() {
  // Waiting keys are taken before any search work, so a pending key is held up by about one search
  // piece. Without work left, PollKey does the waiting, and an empty answer from it just goes
  // round again.
  dos::Machine& machine = dos::M();
  for (;;) {
    std::string key = machine.Inkey();
    if (!key.empty()) return key;
    if (searches_ && !searches_->Done()) {
      const auto until = std::chrono::steady_clock::now() + kSearchPiece;
      aside_.Run([&] { searches_->Advance(until); });
      // The finished searches change the verdict and perhaps the findings, so the screen is
      // redrawn here without waiting for a key.
      if (searches_->Done()) Draw();
      machine.WaitUntil(machine.Now() + dos::kPollPauseCycles);  // the keys that came meanwhile
      continue;
    }
    key = machine.PollKey();
    if (!key.empty()) return key;
  }
}

// Clamps column and row separately, so a step beyond an edge leaves the cursor on the edge cell.
void EditorSession::MoveTo(MapCell cell) {
  view_.cursor = {std::clamp(cell.col, editor::kMapFirstCol, editor::kMapLastCol),
                  std::clamp(cell.row, editor::kMapFirstRow, editor::kMapLastRow)};
}

void EditorSession::Move(int dcol, int drow) { MoveTo({view_.cursor.col + dcol, view_.cursor.row + drow}); }

// Returns false only when the editor is to end; unknown keys and pointer events return true.
// Pointer events arrive as key strings too and are sorted out before the table is searched.
bool EditorSession::Handle(const std::string& key) {
  if (const std::optional<dos::PointerKey> pointer = dos::ParsePointerKey(key)) {
    Pointer(*pointer);
    return true;
  }
  const EditorKey* found = nullptr;
  for (const EditorKey& k : kEditorKeys) {
    if (k.key == key) found = &k;
  }
  if (found == nullptr) {
    // Every printable key paints its own code.
    if (key.size() == 1 && editor::KeyTypes(key[0])) PaintCode(key[0], true);
    return true;
  }
  const MapCell cursor = view_.cursor;
  switch (found->command) {
    case EditorCommand::kUp: Move(0, -1); break;
    case EditorCommand::kDown: Move(0, 1); break;
    case EditorCommand::kLeft: Move(-1, 0); break;
    case EditorCommand::kRight: Move(1, 0); break;
    case EditorCommand::kRowStart: MoveTo({editor::kMapFirstCol, cursor.row}); break;
    case EditorCommand::kRowEnd: MoveTo({editor::kMapLastCol, cursor.row}); break;
    case EditorCommand::kTop: MoveTo({cursor.col, editor::kMapFirstRow}); break;
    case EditorCommand::kBottom: MoveTo({cursor.col, editor::kMapLastRow}); break;
    case EditorCommand::kPaintBrush: PaintCode(view_.brush, false); break;
    case EditorCommand::kPalette: Palette(); break;
    case EditorCommand::kClear: ClearHere(); break;
    case EditorCommand::kBackspace: Backspace(); break;
    // The same key begins a rectangle at the cursor and, pressed again, drops it.
    case EditorCommand::kSelect:
      if (anchor_) {
        anchor_.reset();
      } else {
        anchor_ = cursor;
      }
      break;
    case EditorCommand::kCopy: Copy(); break;
    case EditorCommand::kPaste: Paste(); break;
    case EditorCommand::kStart:
      editing_.SetStart(cursor);
      view_.note = "The player starts at " + std::to_string(cursor.col) + "," + std::to_string(cursor.row) + ".";
      break;
    case EditorCommand::kBackground: ChooseBackground(); break;
    case EditorCommand::kMusic: ChooseMusic(); break;
    case EditorCommand::kSave: Save(); break;
    case EditorCommand::kPlay: Play(false); break;
    case EditorCommand::kPlayFromCursor: Play(true); break;
    case EditorCommand::kHelp: Help(); break;
    case EditorCommand::kUndo: view_.note = editing_.Undo() ? "Undone." : "Nothing to undo."; break;
    case EditorCommand::kRedo: view_.note = editing_.Redo() ? "Redone." : "Nothing to redo."; break;
    // With a rectangle begun, the first Esc only drops it; the next one asks MayLeave, and a yes
    // there becomes the false that ends Run.
    case EditorCommand::kLeave:
      if (anchor_) {
        anchor_.reset();
        break;
      }
      return !MayLeave();
  }
  return true;
}

// The left button paints the last code where it is pressed and along where it is dragged, as
// one step; a press off the map does nothing.
void EditorSession::Pointer(const dos::PointerKey& pointer) {
  const MapCell cell{pointer.col, pointer.row};
  using Kind = dos::PointerKey::Kind;
  // Handled before the map test, so that letting go of the button off the map still closes the
  // stroke.
  if (pointer.kind == Kind::kRelease) {
    if (stroke_) editing_.EndStroke();
    stroke_ = false;
    lastPainted_.reset();
    return;
  }
  if (!editor::OnMap(cell.col, cell.row)) return;
  if (pointer.kind == Kind::kPress) {
    // A press gives up a begun rectangle, and clearing lastPainted_ keeps the new stroke from
    // being joined to the previous one.
    anchor_.reset();
    editing_.BeginStroke();
    stroke_ = true;
    lastPainted_.reset();
  }
  // A drag whose press was off the map has no stroke open and paints nothing.
  if (!stroke_) return;
  // Every cell between the last one painted and this, so that a fast drag leaves no gaps.
  MapCell from = lastPainted_.value_or(cell);
  // The longer of the two distances sets the number of steps, so neighbouring cells touch at least
  // at a corner. From 3,5 to 7,7 there are 4 steps, painting 3,5 4,5 5,6 6,6 and 7,7.
  const int steps = std::max(std::abs(cell.col - from.col), std::abs(cell.row - from.row));
  for (int i = 0; i <= steps; ++i) {
    // A press, or a drag within one cell, has 0 steps: the loop runs once, and the test avoids
    // dividing by zero.
    const int col = from.col + (steps == 0 ? 0 : (cell.col - from.col) * i / steps);
    const int row = from.row + (steps == 0 ? 0 : (cell.row - from.row) * i / steps);
    editing_.Paint({col, row}, view_.brush);
  }
  // Drags off the map return earlier and leave this cell as it was, so a drag that comes back is
  // joined to the last cell painted on the map.
  lastPainted_ = cell;
  view_.cursor = cell;
}

}  // namespace zv::launcher
