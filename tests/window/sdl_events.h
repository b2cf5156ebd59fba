/*
 * Builds SDL events by hand and puts them on SDL's queue, so that tests can drive input handling
 * without real devices. Each helper starts from a zeroed event, fills in the fields it is given
 * and pushes a copy. Nothing reacts until the code under test takes events from the queue, in the
 * order they were pushed.
 */
#pragma once
// Synthetic SDL events, as the window system would send them: keys, text, the window's own,
// gamepads.
#include <SDL.h>

#include <cstring>
#include <string>

namespace dos::test {

inline void PushKey(Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sym;
  // The scancode is looked up from the key code in SDL's current key map, so both describe the
  // same key.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

inline void PushText(const std::string& utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Copying one byte less than the buffer holds leaves the zeroed last byte as terminator; longer
  // text is cut.
  std::strncpy(event.text.text, utf8.c_str(), sizeof event.text.text - 1);
  SDL_PushEvent(&event);
}

inline void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

inline void PushButton(Uint32 type, int button, int pad = 0) {
  SDL_Event event{};
  event.type = type;
  event.cbutton.type = type;
  event.cbutton.which = pad;
  event.cbutton.button = static_cast<Uint8>(button);
  event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

inline void PushStick(int axis, int value, int pad = 0) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = pad;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = static_cast<Sint16>(value);
  SDL_PushEvent(&event);
}

inline void PushWindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

}  // namespace dos::test
