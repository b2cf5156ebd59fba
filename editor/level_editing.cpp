/*
 * Applies each change to the level at once and notes it in an open step, which CloseStep then
 * moves into the history. A paint outside a stroke, a fill, a paste and a set value each end their
 * own step, while a stroke leaves one open until it is over. done_ divides steps_ into those that
 * are in the level and those that can be redone. Undo and Redo move that boundary and write the
 * noted befores or afters back.
 */
#include "editor/level_editing.h"

#include <algorithm>
#include <utility>

#include "editor/cell_codes.h"

namespace zv::editor {

LevelEditing::LevelEditing(LevelText level) : level_(std::move(level)) {}

// Ids are not reused, though places in steps_ are. Save at step 2, undo it and make another
// change: the new step also stands second but has id 3, so Unsaved() still tells the two apart. Id
// 0 is left for a level with no step done.
LevelEditing::Step& LevelEditing::OpenStep() {
  if (!open_) open_ = Step{nextId_++, {}, std::nullopt, std::nullopt};
  return *open_;
}

// A step that changed nothing leaves no trace; one that did ends whatever could be redone.
void LevelEditing::CloseStep() {
  if (!open_) return;
  Step step = std::move(*open_);
  // Moving the step out leaves the optional engaged; without the reset the next change would join
  // a step already closed.
  open_.reset();
  if (step.cells.empty() && !step.valuesAfter) return;
  // With five steps of which two are undone, done_ is 3: the fourth and fifth go, and the new step
  // becomes the fourth.
  steps_.resize(done_);
  steps_.push_back(std::move(step));
  done_ = steps_.size();
}

void LevelEditing::ChangeCell(MapCell cell, char code) {
  // Fill and Paste rely on this to drop the cells that lie beyond the map's edge.
  if (!OnMap(cell.col, cell.row)) return;
  const char before = level_.Cell(cell.col, cell.row);
  // Returning before OpenStep means that painting a cell with the code it has keeps what could be
  // redone.
  if (before == code) return;
  Step& step = OpenStep();
  // A cell painted twice in one step keeps its first "before".
  auto same = std::find_if(step.cells.begin(), step.cells.end(), [&](const CellChange& c) { return c.cell == cell; });
  if (same != step.cells.end()) {
    same->after = code;
  } else {
    step.cells.push_back({cell, before, code});
  }
  level_.SetCell(cell.col, cell.row, code);
  ++revision_;
}

// A value step holds the whole level before and after, cells included, so undoing it is a plain
// assignment.
void LevelEditing::ChangeValues(const LevelText& after) {
  if (after == level_) return;
  Step& step = OpenStep();
  if (!step.valuesBefore) step.valuesBefore = level_;
  step.valuesAfter = after;
  level_ = after;
  ++revision_;
}

void LevelEditing::Paint(MapCell cell, char code) {
  ChangeCell(cell, code);
  if (!stroke_) CloseStep();
}

void LevelEditing::BeginStroke() {
  CloseStep();
  stroke_ = true;
}

void LevelEditing::EndStroke() {
  stroke_ = false;
  CloseStep();
}

// Called during a stroke, this ends the stroke's step so far; stroke_ stays set, so later paints
// gather in a new one.
void LevelEditing::Fill(const MapRect& area, char code) {
  CloseStep();
  for (int row = area.Top(); row <= area.Bottom(); ++row) {
    for (int col = area.Left(); col <= area.Right(); ++col) ChangeCell({col, row}, code);
  }
  CloseStep();
}

void LevelEditing::Clear(const MapRect& area) { Fill(area, kOpenCode); }

MapClip LevelEditing::Copy(const MapRect& area) const {
  MapClip clip;
  for (int row = std::max(area.Top(), kMapFirstRow); row <= std::min(area.Bottom(), kMapLastRow); ++row) {
    ++clip.rows;
    // Counted afresh in each row, so it ends as the width of one row and not of all.
    clip.cols = 0;
    for (int col = std::max(area.Left(), kMapFirstCol); col <= std::min(area.Right(), kMapLastCol); ++col) {
      clip.codes += level_.Cell(col, row);
      ++clip.cols;
    }
  }
  // A rectangle wholly beside the map still counts its rows; the reset keeps an empty clip at 0 by
  // 0.
  if (clip.codes.empty()) clip = {};
  return clip;
}

void LevelEditing::Paste(const MapClip& clip, MapCell at) {
  CloseStep();
  for (int r = 0; r < clip.rows; ++r) {
    for (int c = 0; c < clip.cols; ++c) {
      // In a clip 3 columns wide, row 1 and column 2 is codes[5].
      ChangeCell({at.col + c, at.row + r}, clip.codes[static_cast<std::size_t>(r * clip.cols + c)]);
    }
  }
  CloseStep();
}

void LevelEditing::ChangeValuesAlone(const std::function<void(LevelText&)>& change) {
  CloseStep();
  // The change works on a copy, so ChangeValues can compare it with the level and make no step
  // when the value was the same already.
  LevelText after = level_;
  change(after);
  ChangeValues(after);
  CloseStep();
}

void LevelEditing::SetStart(MapCell start) {
  ChangeValuesAlone([&](LevelText& level) { level.SetStart(start); });
}

void LevelEditing::SetBackgroundColour(int colour) {
  ChangeValuesAlone([&](LevelText& level) { level.SetBackgroundColour(colour); });
}

void LevelEditing::SetMusicFileName(const std::string& name) {
  ChangeValuesAlone([&](LevelText& level) { level.SetMusicFileName(name); });
}

bool LevelEditing::Undo() {
  // Undoing in mid-stroke ends the stroke, and CloseStep makes what was painted so far the step
  // that is undone.
  stroke_ = false;
  CloseStep();
  if (done_ == 0) return false;
  // The step stays in steps_ beyond done_, where Redo finds it.
  const Step& step = steps_[--done_];
  if (step.valuesBefore) {
    level_ = *step.valuesBefore;  // the cells of the same step are put back below, in any order
  }
  for (auto change = step.cells.rbegin(); change != step.cells.rend(); ++change) {
    level_.SetCell(change->cell.col, change->cell.row, change->before);
  }
  ++revision_;
  return true;
}

bool LevelEditing::Redo() {
  stroke_ = false;
  CloseStep();
  if (done_ == steps_.size()) return false;
  const Step& step = steps_[done_++];
  if (step.valuesAfter) level_ = *step.valuesAfter;
  for (const CellChange& change : step.cells) level_.SetCell(change.cell.col, change.cell.row, change.after);
  ++revision_;
  return true;
}

}  // namespace zv::editor
