/*
 * Turns game-controller events into held keys. One half opens and closes the SDL devices as they
 * come and go; the other takes WindowInput records and presses or releases keys in HeldKeys, under
 * a code made from the pad and the control. The two halves share no state, so they can work in
 * different programs. The stick's directions are numbered as further controls after the buttons,
 * which lets buttons and stick share the same codes.
 */
#include "platform/window/gamepad.h"

#include <SDL.h>

#include "platform/keyboard/key_buffer.h"

namespace dos {
namespace {

// Past a third of its travel, the stick counts as pressed that way.
constexpr int kStickThreshold = 11000;
// The stick's four ways, as controls after the buttons.
constexpr int kStickLeft = SDL_CONTROLLER_BUTTON_MAX;
constexpr int kStickRight = kStickLeft + 1;
constexpr int kStickUp = kStickLeft + 2;
// ReleasePad counts from 0 up to this one, so it has to stay the highest control.
constexpr int kStickDown = kStickLeft + 3;

// Buttons not listed, such as the shoulder buttons, give nothing and so never become a key.
std::optional<PadButton> PadButtonOf(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::kA;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::kB;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::kX;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::kY;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::kBack;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::kRight;
    default: return std::nullopt;
  }
}

}  // namespace

Gamepads::~Gamepads() {
  for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

bool Gamepads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but a removal carries the instance id. The map is
      // therefore keyed by the id asked from the opened pad, or the removal would not find it.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Its held buttons are let go where its keys went (PadKeys), after this.
      if (auto pad = open_.find(event.cdevice.which); pad != open_.end()) {
        SDL_GameControllerClose(pad->second);
        open_.erase(pad);
      }
      // False although the pad was closed, so that the caller still passes the event on and the
      // keys can be let go.
      return false;
    default:
      return false;
  }
}

std::optional<std::string> PadKeys::ButtonKey(int button) const {
  const std::optional<PadButton> pad = PadButtonOf(button);
  return pad ? PadButtonKey(*pad, keys_, bindings_) : std::nullopt;
}

bool PadKeys::Handle(const WindowInput& input, KeyBuffer& keys, HeldKeys& held, std::chrono::nanoseconds now) {
  using Kind = WindowInput::Kind;
  switch (input.kind) {
    case Kind::kPadGone:
      ReleasePad(input.pad, keys, held);
      return true;
    case Kind::kPadDown:
    case Kind::kPadUp: {
      const auto key = ButtonKey(input.control);
      if (!key) return true;
      // Pad 1 with control 3 gives 0x10000 + 0x100 + 3 = 0x10103, so the same button on two pads
      // is held separately.
      const int code = Code(input.pad, input.control);
      if (input.kind == Kind::kPadDown) {
        held.Press(code, *key, keys, now);
      } else {
        held.Release(code, keys);
      }
      return true;
    }
    case Kind::kPadStick:
      Stick(input.pad, input.control, input.value, keys, held, now);
      return true;
    default:
      return false;
  }
}

// Each report of an axis settles both of its directions. If the value jumps from -20000 to 20000,
// the first call of `set` releases left and the second presses right.
void PadKeys::Stick(int pad, int axis, int value, KeyBuffer& keys, HeldKeys& held, std::chrono::nanoseconds now) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
  const int lower = across ? kStickLeft : kStickUp;
  const int upper = across ? kStickRight : kStickDown;
  // The stick is the d-pad.
  auto set = [&](int control, PadButton button, bool on) {
    const int code = Code(pad, control);
    const std::optional<std::string> key = PadButtonKey(button, keys_, bindings_);
    // A stick pushed over can report many values past the threshold; asking Holding first makes
    // one press of them.
    if (on && key && !held.Holding(code)) held.Press(code, *key, keys, now);
    if (!on && held.Holding(code)) held.Release(code, keys);
  };
  set(lower, across ? PadButton::kLeft : PadButton::kUp, value <= -kStickThreshold);
  set(upper, across ? PadButton::kRight : PadButton::kDown, value >= kStickThreshold);
}

void PadKeys::ReleasePad(int pad, KeyBuffer& keys, HeldKeys& held) {
  for (int control = 0; control <= kStickDown; ++control) {
    if (held.Holding(Code(pad, control))) held.Release(Code(pad, control), keys);
  }
}

}  // namespace dos
