#pragma once
// The editor's state while it is open and the commands the keys give: what level_editor.cpp,
// editor_commands.cpp and editor_test_run.cpp share. Nothing else includes it.
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "editor/aside_machine.h"
#include "editor/level_checks.h"
#include "editor/level_editing.h"
#include "launcher/editor_view.h"
#include "launcher/level_editor.h"
#include "platform/keyboard/drawing_keys.h"

namespace zv::launcher {

enum class EditorCommand {
  kUp, kDown, kLeft, kRight, kRowStart, kRowEnd, kTop, kBottom,
  kPaintBrush, kPalette, kClear, kBackspace, kSelect, kCopy, kPaste,
  kStart, kBackground, kMusic, kSave, kPlay, kPlayFromCursor, kHelp, kUndo, kRedo, kLeave,
};

// A key of the editor and what it does; the help lists those that have words.
struct EditorKey {
  const std::string& key;
  EditorCommand command;
  const char* name;  // as the help names it, or nullptr when another line names it
  const char* does;
};
std::span<const EditorKey> EditorKeys();

// The best win of a test run from the level's start: the demo, and the level it proves.
struct LevelProof {
  std::string demoText;
  long frames = 0;
  std::string levelBytes;
  bool kept = false;  // written beside the level
};

class EditorSession {
 public:
  EditorSession(ScreenHandover& display, const EditorPlace& place, const editor::LevelText& level, bool isNew);
  void Run();

 private:
  // level_editor.cpp: the loop, the checks, the drawing.
  void Recheck();
  void Draw();
  std::string NextKey();
  bool Handle(const std::string& key);  // false: leave
  void Pointer(const dos::PointerKey& pointer);
  void Move(int dcol, int drow);
  void MoveTo(editor::MapCell cell);
  std::string Verdict(bool& sound) const;
  editor::CheckPlace Place() const;

  // editor_commands.cpp: painting, rectangles, the boxes, saving, leaving.
  void PaintCode(char code, bool advance);
  void ClearHere();
  void Backspace();
  void Copy();
  void Paste();
  void Palette();
  void ChooseBackground();
  void ChooseMusic();
  void Help();
  bool Save();
  bool MayLeave();

  // editor_test_run.cpp: F9, and the proof.
  void Play(bool fromCursor);
  void ReadKeptProof();
  void KeepProof();

  ScreenHandover& display_;
  EditorPlace place_;
  editor::LevelEditing editing_;
  bool isNew_;
  editor::AsideMachine aside_;
  std::optional<dos::DrawingKeys> drawingKeys_;
  EditorView view_;
  std::optional<editor::MapCell> anchor_;  // the rectangle's first corner, while one is chosen
  editor::MapClip clip_;
  bool stroke_ = false;
  std::optional<editor::MapCell> lastPainted_;  // in a stroke of the mouse
  // The checks of the level as it is now, and the searches behind the drawing.
  std::uint64_t checkedRevision_ = ~std::uint64_t{0};
  editor::QuickVerdict quick_;
  std::unique_ptr<editor::LevelSearches> searches_;
  std::optional<LevelProof> proof_;
};

}  // namespace zv::launcher
