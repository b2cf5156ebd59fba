/*
 * Puts hand-made key, text and quit events on SDL's own queue, to be met in the order they were
 * pushed.
 */
#pragma once
// Synthetic SDL key events, as the window system would send them.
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
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

inline void PushText(const std::string& utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // One byte less than the array is copied, so the zero left by event{} still ends a text that had
  // to be cut.
  std::strncpy(event.text.text, utf8.c_str(), sizeof event.text.text - 1);
  SDL_PushEvent(&event);
}

inline void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

}  // namespace dos::test
