/*
 * Turns one SDL event into a WindowInput, or into nothing when no case takes it. No state is kept
 * between calls; fields that a kind doesn't use stay at their defaults, so whole inputs can be
 * compared with ==.
 */
#include "platform/window/window_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace dos {

// InputOf copies SDL's text into an array of this size, which a larger SDL buffer could overrun.
static_assert(WindowInput::kTextBytes == SDL_TEXTINPUTEVENT_TEXT_SIZE);

std::optional<WindowInput> InputOf(const SDL_Event& event) {
  using Kind = WindowInput::Kind;
  WindowInput input;
  switch (event.type) {
    case SDL_QUIT:
      input.kind = Kind::kClose;
      return input;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: input.kind = Kind::kFocusLost; return input;
        case SDL_WINDOWEVENT_FOCUS_GAINED: input.kind = Kind::kFocusGained; return input;
        case SDL_WINDOWEVENT_SIZE_CHANGED: input.kind = Kind::kResized; return input;
        default: return std::nullopt;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      input.kind = event.type == SDL_KEYDOWN ? Kind::kKeyDown : Kind::kKeyUp;
      input.scancode = event.key.keysym.scancode;
      input.keycode = event.key.keysym.sym;
      input.mod = event.key.keysym.mod;
      input.repeat = event.key.repeat != 0;
      return input;
    case SDL_TEXTINPUT: {
      input.kind = Kind::kText;
      // At most 31 bytes go into the zeroed 32, so the last stays NUL even if SDL's text had no
      // end.
      const std::size_t length = strnlen(event.text.text, sizeof event.text.text - 1);
      std::copy_n(event.text.text, length, input.text.begin());
      return input;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      input.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::kPadDown : Kind::kPadUp;
      input.pad = event.cbutton.which;
      input.control = event.cbutton.button;
      return input;
    case SDL_CONTROLLERAXISMOTION:
      input.kind = Kind::kPadStick;
      input.pad = event.caxis.which;
      input.control = event.caxis.axis;
      input.value = event.caxis.value;
      return input;
    case SDL_CONTROLLERDEVICEREMOVED:
      input.kind = Kind::kPadGone;
      // On removal SDL gives the pad's instance id, the number its button and axis events carry
      // too.
      input.pad = event.cdevice.which;
      return input;
    default:
      return std::nullopt;
  }
}

}  // namespace dos
