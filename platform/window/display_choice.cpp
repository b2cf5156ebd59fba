/*
 * Picks between a terminal and a window from a setting and the surroundings, then builds the
 * window displays. The options for a window of the program's own and the keys for a lent one come
 * from the same helper, which reads a process-wide flag. That flag has to be set before a display
 * is opened: the options are built at that moment, and a display already open does not see a later
 * change.
 */
#include "platform/window/display_choice.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"
#include "platform/host.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/vga/window_size.h"
#include "platform/window/lent_window.h"
#include "platform/window/window_display.h"

namespace dos {
namespace {

bool playedIn = false;

// A variable set to the empty string counts as unset, so an empty DISPLAY does not pass for a
// desktop.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// What the window's input means to this program, in a window of its own or a lent one.
WindowKeys::Options KeysOfThisProgram() {
  WindowKeys::Options keys;
  if (playedIn) {
    keys.focusLostKey = kKeyEsc;
    keys.padKeys = KeyUse::Play;
    // The runner itself refuses spoilt bindings before it opens its display.
    try {
      // When this throws, nothing has been assigned and padBindings keeps its default.
      keys.padBindings = BindingsFromEnvironment();
    } catch (const std::invalid_argument&) {
    }
  }
  return keys;
}

}  // namespace

DisplayKind ChooseDisplay(const char* setting, bool inTerminal, bool hasDesktop) {
  if (setting != nullptr && *setting != '\0') {
    std::string_view wanted(setting);
    if (wanted == "window") return DisplayKind::Window;
    if (wanted == "terminal") return DisplayKind::Terminal;
    throw DisplayError(std::string(kDisplayVariable) + " is '" + ShownName(wanted) + "'; it can be window or terminal",
                       kCannotStartStatus);
  }
  if (!inTerminal && hasDesktop) return DisplayKind::Window;
  return DisplayKind::Terminal;
}

DisplayKind ChooseDisplay() {
  // Both streams have to be a terminal: with the output sent to a file this is false, and a
  // desktop then gets the window.
  const bool inTerminal = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
  const bool hasDesktop = Set("DISPLAY") || Set("WAYLAND_DISPLAY");
  return ChooseDisplay(std::getenv(kDisplayVariable), inTerminal, hasDesktop);
}

std::unique_ptr<Display> OpenWindowDisplay() {
  ConsoleFont font = [] {
    try {
      return ConsoleFont::LoadDefault();
    } catch (const FontError& error) {
      throw DisplayError(error.what(), kCannotStartStatus);
    }
  }();
  WindowOptions options;
  if (const char* left = std::getenv(kWindowVariable)) {
    // A value that does not parse is passed over, leaving the default size.
    if (const auto state = ParseWindowState(left)) {
      options.width = state->size.width;
      options.height = state->size.height;
      options.fullScreen = state->fullScreen;
    }
  }
  WindowKeys::Options keys = KeysOfThisProgram();
  options.closeKey = keys.closeKey;
  options.focusLostKey = keys.focusLostKey;
  options.padKeys = keys.padKeys;
  options.padBindings = std::move(keys.padBindings);
  return std::make_unique<WindowDisplay>(font, std::move(options));
}

std::unique_ptr<Display> OpenLentWindow() { return LentWindowFromEnvironment(KeysOfThisProgram()); }

void PlayInWindows() { playedIn = true; }

}  // namespace dos
