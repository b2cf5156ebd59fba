#pragma once
// The level being edited: every change made through here is one step of its history, undone
// and redone whole (a stroke of the mouse is one step), without limit while the editor is
// open; rectangles of the map are filled, cleared, copied and pasted as one step each.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/level_text.h"

namespace zv::editor {

// A rectangle of map cells, its corners given in any order.
struct MapRect {
  MapCell a;
  MapCell b;
  int Left() const { return a.col < b.col ? a.col : b.col; }
  int Right() const { return a.col < b.col ? b.col : a.col; }
  int Top() const { return a.row < b.row ? a.row : b.row; }
  int Bottom() const { return a.row < b.row ? b.row : a.row; }
  int Cols() const { return Right() - Left() + 1; }
  int Rows() const { return Bottom() - Top() + 1; }
  bool Holds(MapCell cell) const {
    return cell.col >= Left() && cell.col <= Right() && cell.row >= Top() && cell.row <= Bottom();
  }
};

// Codes copied from a rectangle, row by row.
struct MapClip {
  int cols = 0;
  int rows = 0;
  std::string codes;
  bool empty() const { return codes.empty(); }
};

class LevelEditing {
 public:
  explicit LevelEditing(LevelText level);

  const LevelText& level() const { return level_; }

  // One cell; inside a stroke, part of the stroke's step.
  void Paint(MapCell cell, char code);
  // Paints made between these are one step (a drag of the mouse).
  void BeginStroke();
  void EndStroke();

  void Fill(const MapRect& area, char code);
  void Clear(const MapRect& area);  // open ground
  MapClip Copy(const MapRect& area) const;
  // The clip with its top left corner at `at`, as much of it as the map holds.
  void Paste(const MapClip& clip, MapCell at);

  void SetStart(MapCell start);
  void SetBackgroundColour(int colour);
  void SetMusicFileName(const std::string& name);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  bool Undo();
  bool Redo();

  // Whether the level differs from what was last saved (or loaded).
  bool Unsaved() const { return Current() != savedStep_; }
  void MarkSaved() { savedStep_ = Current(); }
  // Counts every change, undo and redo, so that what depends on the level knows it changed.
  std::uint64_t revision() const { return revision_; }

 private:
  struct CellChange {
    MapCell cell;
    char before;
    char after;
  };
  struct Step {
    std::uint64_t id;
    std::vector<CellChange> cells;
    std::optional<LevelText> valuesBefore;  // a change of the values: the level before and after
    std::optional<LevelText> valuesAfter;
  };
  std::uint64_t Current() const { return done_ == 0 ? 0 : steps_[done_ - 1].id; }
  Step& OpenStep();
  void CloseStep();
  void ChangeCell(MapCell cell, char code);
  void ChangeValues(const LevelText& after);
  // A change of the level's values (not its cells) as a step of its own.
  void ChangeValuesAlone(const std::function<void(LevelText&)>& change);

  LevelText level_;
  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are in the level
  std::optional<Step> open_;
  bool stroke_ = false;
  std::uint64_t nextId_ = 1;
  std::uint64_t savedStep_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace zv::editor
