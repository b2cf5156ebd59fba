// Every change is one step of the history, undone and redone whole and without limit; a
// stroke and a rectangle are one step each; the level knows whether it differs from what was
// saved.
#include <gtest/gtest.h>

#include <string>

#include "editor/level_editing.h"

namespace zv::test {
namespace {

using editor::LevelEditing;
using editor::LevelText;
using editor::MapCell;
using editor::MapRect;

// Drives the editing history through paints, fills, strokes, pastes and saves, and compares levels
// or single cells after each undo and redo. Each test has its own history over the same blank
// level, open ground '0' inside a border of '3', so nothing carries over between tests. Undo and
// Redo return false when there is no step left, which is how the tests find both ends of the
// history.
LevelText Blank() { return LevelText::Blank("MEADOW.MUS"); }

TEST(LevelEditing, UndoAndRedoGoThroughEveryStepInOrder) {
  LevelEditing editing(Blank());
  // A copy, not a reference, so the changes below leave it as the level was at first.
  const LevelText start = editing.level();
  std::vector<LevelText> after;
  editing.Paint({5, 10}, 'W');
  after.push_back(editing.level());
  editing.SetStart({5, 9});
  after.push_back(editing.level());
  editing.Fill({{10, 5}, {12, 7}}, '1');
  after.push_back(editing.level());
  editing.SetBackgroundColour(3);
  after.push_back(editing.level());
  editing.SetMusicFileName("BROOK.MUS");
  after.push_back(editing.level());

  // Five changes give steps 3, 2, 1, 0 and -1: the first Undo takes off the music name and leaves
  // after[3], the last leaves the start. The size is cast before the subtraction so that the count
  // can go below zero.
  for (int step = static_cast<int>(after.size()) - 2; step >= -1; --step) {
    ASSERT_TRUE(editing.Undo());
    EXPECT_EQ(editing.level(), step >= 0 ? after[static_cast<std::size_t>(step)] : start) << "back to step " << step;
  }
  EXPECT_FALSE(editing.Undo()) << "nothing before the level as loaded";
  for (const LevelText& level : after) {
    ASSERT_TRUE(editing.Redo());
    EXPECT_EQ(editing.level(), level);
  }
  EXPECT_FALSE(editing.Redo());
}

TEST(LevelEditing, HasNoLimitToItsHistory) {
  LevelEditing editing(Blank());
  const LevelText start = editing.level();
  // Columns 2 to 77 and rows 3 to 21 make 1444 cells inside the border, so 5000 paints go round
  // more than three times. The code alternates between rounds, '1' then 'S', because painting a
  // cell with the code it has would add no step and the count would fall short.
  for (int i = 0; i < 5000; ++i) editing.Paint({2 + i % 76, 3 + (i / 76) % 19}, (i / (76 * 19)) % 2 ? 'S' : '1');
  int undone = 0;
  while (editing.Undo()) ++undone;
  EXPECT_EQ(undone, 5000);
  EXPECT_EQ(editing.level(), start);
}

TEST(LevelEditing, AChangeAfterAnUndoEndsWhatCouldBeRedone) {
  LevelEditing editing(Blank());
  editing.Paint({5, 10}, 'W');
  editing.Undo();
  editing.Paint({6, 10}, 'X');
  EXPECT_FALSE(editing.CanRedo());
  EXPECT_EQ(editing.level().Cell(5, 10), '0');
}

TEST(LevelEditing, PaintingACellWithItsOwnCodeIsNoStep) {
  LevelEditing editing(Blank());
  editing.Paint({5, 10}, '0');
  editing.SetStart(editing.level().Start());
  EXPECT_FALSE(editing.CanUndo());
  EXPECT_FALSE(editing.Unsaved());
}

TEST(LevelEditing, AStrokeIsOneStep) {
  LevelEditing editing(Blank());
  // The twenty paints up to EndStroke, nineteen along the row and one over its first cell, must
  // come off with a single Undo.
  editing.BeginStroke();
  for (int col = 2; col <= 20; ++col) editing.Paint({col, 12}, '1');
  editing.Paint({2, 12}, '2');  // over its own start: the step still undoes to open ground
  editing.EndStroke();
  ASSERT_TRUE(editing.Undo());
  EXPECT_EQ(editing.level(), Blank());
  EXPECT_FALSE(editing.CanUndo());
}

TEST(LevelEditing, RectanglesAreFilledClearedCopiedAndPasted) {
  LevelEditing editing(Blank());
  editing.Fill({{12, 7}, {10, 5}}, '1');  // corners in any order
  for (int row = 5; row <= 7; ++row)
    for (int col = 10; col <= 12; ++col) EXPECT_EQ(editing.level().Cell(col, row), '1');
  editing.Paint({11, 6}, 'W');
  const editor::MapClip clip = editing.Copy({{10, 5}, {12, 7}});
  EXPECT_EQ(clip.cols, 3);
  EXPECT_EQ(clip.rows, 3);
  // The codes run row by row: W at 11,6 is one row down and one column in, so its index is 1 * 3 +
  // 1 = 4.
  EXPECT_EQ(clip.codes, "1111W1111");
  editing.Paste(clip, {77, 21});  // only what the map holds: two columns, two rows
  EXPECT_EQ(editing.level().Cell(77, 21), '1');
  // One column and one row from the corner at 77,21, the clip's W lands on the border: a paste
  // writes over walls too.
  EXPECT_EQ(editing.level().Cell(78, 22), 'W');
  EXPECT_EQ(editing.level().Cell(76, 21), '0') << "nothing left of where it goes";
  editing.Clear({{10, 5}, {12, 7}});
  EXPECT_EQ(editing.level().Cell(11, 6), '0');
  ASSERT_TRUE(editing.Undo());
  EXPECT_EQ(editing.level().Cell(11, 6), 'W') << "the clear is one step";
  ASSERT_TRUE(editing.Undo());
  EXPECT_EQ(editing.level().Cell(78, 22), '3') << "the paste is one step";
}

TEST(LevelEditing, KnowsWhetherItDiffersFromWhatWasSaved) {
  LevelEditing editing(Blank());
  EXPECT_FALSE(editing.Unsaved());
  editing.Paint({5, 10}, 'W');
  EXPECT_TRUE(editing.Unsaved());
  editing.MarkSaved();
  EXPECT_FALSE(editing.Unsaved());
  editing.Undo();
  EXPECT_TRUE(editing.Unsaved()) << "undone past the save";
  editing.Redo();
  EXPECT_FALSE(editing.Unsaved()) << "back where it was saved";
  editing.Undo();
  // The save was made at one step, and the history is one step long again, but X has replaced the
  // W that a redo would have brought back.
  editing.Paint({6, 10}, 'X');
  EXPECT_TRUE(editing.Unsaved()) << "another level than the saved one, though as many steps";
}

}  // namespace
}  // namespace zv::test
