#pragma once
// A display that shows the game's screen with something of the program's own over it: a
// watched demo's line and its help, the dim player of a record being raced. What lies over
// the picture is put on a copy the display shows, never on the game's screen, so the screen
// dumps, casts and demos hold only the game's own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/screen/text_screen.h"

namespace dos {

class OverlaidDisplay : public Display {
 public:
  explicit OverlaidDisplay(Display& inner) : inner_(inner) {}

  void Present(const TextScreen& screen) override;
  void Pump(KeyBuffer& keys) override { inner_.Pump(keys); }
  bool WaitForInput(std::chrono::nanoseconds timeout) override { return inner_.WaitForInput(timeout); }
  void KeysFor(KeyUse use) override { inner_.KeysFor(use); }
  bool ShowAside(std::string_view cp437) override { return inner_.ShowAside(cp437); }

  // The program's line: beside the picture where the display has room, else over the bottom
  // row when `mayCover` (a paused demo), else not at all. Empty: none.
  void SetLine(std::string_view cp437, bool mayCover);
  // A box of lines over the picture's middle (a help); none when empty.
  void SetBox(std::vector<std::string> lines) { box_ = std::move(lines); }
  // A glyph drawn dim over the cell at `row`, `col` (from 1) on that cell's background.
  struct Ghost {
    int row = 0;
    int col = 0;
    std::uint8_t ch = 0;
  };
  void SetGhost(std::optional<Ghost> ghost) { ghost_ = ghost; }

  // What the display was last given to show.
  const TextScreen& shown() const { return shown_; }
  const TextScreen* game() const { return game_; }

 private:
  Display& inner_;
  TextScreen shown_;
  const TextScreen* game_ = nullptr;
  std::string line_;  // over the bottom row
  std::vector<std::string> box_;
  std::optional<Ghost> ghost_;
};

}  // namespace dos
