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
constexpr int kStickDown = kStickLeft + 3;

}  // namespace

Gamepads::~Gamepads() {
  for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

std::optional<std::string> Gamepads::ButtonKey(int button) const {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return kKeyUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kKeyDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kKeyLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kKeyRight;
    default: break;
  }
  if (keys_ == KeyUse::Menus) {
    if (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_START) return kKeyEnter;
    if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK) return kKeyEsc;
    return std::nullopt;
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return std::string(" ");
    case SDL_CONTROLLER_BUTTON_X: return std::string("A");
    case SDL_CONTROLLER_BUTTON_Y: return std::string("S");
    case SDL_CONTROLLER_BUTTON_B: return std::string("D");
    case SDL_CONTROLLER_BUTTON_START: return kKeyEsc;
    case SDL_CONTROLLER_BUTTON_BACK: return std::string("M");
    default: return std::nullopt;
  }
}

bool Gamepads::Handle(const SDL_Event& event, KeyBuffer& keys, HeldKeys& held, std::chrono::nanoseconds now) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      ReleasePad(event.cdevice.which, keys, held);
      if (auto pad = open_.find(event.cdevice.which); pad != open_.end()) {
        SDL_GameControllerClose(pad->second);
        open_.erase(pad);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto key = ButtonKey(event.cbutton.button);
      if (!key) return true;
      const int code = Code(event.cbutton.which, event.cbutton.button);
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        held.Press(code, *key, keys, now);
      } else {
        held.Release(code, keys);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      Stick(event.caxis.which, event.caxis.axis, event.caxis.value, keys, held, now);
      return true;
    default:
      return false;
  }
}

void Gamepads::Stick(int pad, int axis, int value, KeyBuffer& keys, HeldKeys& held, std::chrono::nanoseconds now) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
  const int lower = across ? kStickLeft : kStickUp;
  const int upper = across ? kStickRight : kStickDown;
  const std::string& lowerKey = across ? kKeyLeft : kKeyUp;
  const std::string& upperKey = across ? kKeyRight : kKeyDown;
  auto set = [&](int control, const std::string& key, bool on) {
    const int code = Code(pad, control);
    if (on && !held.Holding(code)) held.Press(code, key, keys, now);
    if (!on && held.Holding(code)) held.Release(code, keys);
  };
  set(lower, lowerKey, value <= -kStickThreshold);
  set(upper, upperKey, value >= kStickThreshold);
}

void Gamepads::ReleasePad(int pad, KeyBuffer& keys, HeldKeys& held) {
  for (int control = 0; control <= kStickDown; ++control) {
    if (held.Holding(Code(pad, control))) held.Release(Code(pad, control), keys);
  }
}

}  // namespace dos
