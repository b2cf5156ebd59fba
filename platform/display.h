#pragma once
// The display a program shows itself on: it presents the screen model and supplies the keys.
// Opening it takes over the terminal (or opens a window); destroying it gives it back, and
// what the program left on the screen stays readable there, as on DOS.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/keyboard/key_source.h"
#include "platform/screen/presenter.h"

namespace dos {

class Display : public Presenter, public KeySource {
 public:
  // A line of the program's own (CP437, up to 80 characters; empty for none) beside the game's
  // 80x25 picture, never on it: a watched demo's place, the splits of a race. True where the
  // display has room for it outside the picture (a terminal taller than 25 rows, the page's
  // margin), false where it has none; the caller may then show it over the picture itself.
  virtual bool ShowAside(std::string_view /*cp437*/) { return false; }
};

// The display cannot be opened (no terminal, one smaller than 80x25, ...).
struct DisplayError : std::runtime_error {
  DisplayError(const std::string& message, int status) : std::runtime_error(message), exitStatus(status) {}
  int exitStatus;
};

// The terminal this program runs in (or what ZORB_DISPLAY asks for). Throws DisplayError.
std::unique_ptr<Display> OpenDisplay();

}  // namespace dos
