#pragma once
// The display a program shows itself on: it presents the screen model and supplies the keys.
// Opening it takes over the terminal (or opens a window); destroying it gives it back, and
// what the program left on the screen stays readable there, as on DOS.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/keyboard/key_source.h"
#include "platform/screen/presenter.h"

namespace dos {

class Display : public Presenter, public KeySource {};

// The display cannot be opened (no terminal, one smaller than 80x25, ...).
struct DisplayError : std::runtime_error {
  DisplayError(const std::string& message, int status) : std::runtime_error(message), exitStatus(status) {}
  int exitStatus;
};

// The terminal this program runs in (or what ZORB_DISPLAY asks for). Throws DisplayError.
std::unique_ptr<Display> OpenDisplay();

}  // namespace dos
