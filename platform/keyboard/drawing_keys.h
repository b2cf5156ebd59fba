#pragma once
// While a program draws (the level editor), the displays give it more than the keys of play:
// in the window and the page the function keys and the keys around the arrows too (the
// terminal always gives those), Ctrl+Z and Ctrl+Y as keys (the terminal otherwise suspends on
// Ctrl+Z), and the mouse's left button as pointer keys. Otherwise, and always while a level is
// played, they give the keys they always give: the game's, and the few the launcher's lists, a
// watched demo and practice take (key_buffer.h).
//
// A pointer key is a text of its own in the key buffer: character 0, then 0xFF (the scan code
// of no PC key), then the kind ('P' pressed, 'D' dragged to another cell, 'R' released), the
// column and the row of the screen cell (1 to 80, 1 to 25, one byte each).
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard/key_buffer.h"

namespace dos {

bool DrawingKeysOn();

// On for as long as it lives (they nest).
class DrawingKeys {
 public:
  DrawingKeys();
  ~DrawingKeys();
  DrawingKeys(const DrawingKeys&) = delete;
  DrawingKeys& operator=(const DrawingKeys&) = delete;
};

// Told whenever they go on or off: a display that must know at once (the page's script, which
// decides on each key of the browser whether it is the game's).
void OnDrawingKeysChange(void (*listener)(bool on));

struct PointerKey {
  enum class Kind : char { kPress = 'P', kDrag = 'D', kRelease = 'R' };
  Kind kind = Kind::kPress;
  int col = 0;
  int row = 0;
  bool operator==(const PointerKey&) const = default;
};

std::string PointerKeyText(const PointerKey& key);
// The pointer key a key text is, or nothing for any other key.
std::optional<PointerKey> ParsePointerKey(std::string_view key);

// The INKEY$ texts of the keys the editor takes beyond the game's and beyond those the
// launcher, a watched demo and practice take (key_buffer.h: F1, F5, F7, F8, Home, End, PgUp,
// PgDn).
inline const std::string kKeyF2{"\0<", 2};
inline const std::string kKeyF3{"\0=", 2};
inline const std::string kKeyF4{"\0>", 2};
inline const std::string kKeyF6{"\0@", 2};
inline const std::string kKeyF9{"\0C", 2};
inline const std::string kKeyF10{"\0D", 2};
inline const std::string kKeyInsert{"\0R", 2};
inline const std::string kKeyDelete{"\0S", 2};
inline const std::string kKeyTab{"\t"};
inline const std::string kKeyCtrlY{"\x19"};
inline const std::string kKeyCtrlZ{"\x1A"};

}  // namespace dos
