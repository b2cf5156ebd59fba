#pragma once
// Key scripts for the window's keys, and the held-key rule written as such scripts: the same
// cases hold in a window of the program's own and in one the launcher lends it.
#include <SDL.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/keyboard/key_buffer.h"
#include "platform/vga/held_keys.h"
#include "tests/window/sdl_events.h"

namespace dos::test {

// Key names of the scripts, and what SDL sends for them.
struct ScriptKey {
  SDL_Keycode sym;
  const char* text;  // what SDL_TEXTINPUT then brings, or nullptr
  std::string inkey;
};
inline const std::map<std::string, ScriptKey> kScriptKeys = {
    {"Up", {SDLK_UP, nullptr, kKeyUp}},        {"Down", {SDLK_DOWN, nullptr, kKeyDown}},
    {"Left", {SDLK_LEFT, nullptr, kKeyLeft}},  {"Right", {SDLK_RIGHT, nullptr, kKeyRight}},
    {"Enter", {SDLK_RETURN, nullptr, kKeyEnter}}, {"Esc", {SDLK_ESCAPE, nullptr, kKeyEsc}},
    {"Bksp", {SDLK_BACKSPACE, nullptr, kKeyBackspace}}, {"Space", {SDLK_SPACE, " ", " "}},
    {"a", {SDLK_a, "a", "a"}},                 {"A", {SDLK_a, "A", "A"}},
    {"Home", {SDLK_HOME, nullptr, kKeyHome}},  {"End", {SDLK_END, nullptr, kKeyEnd}},
    {"PgUp", {SDLK_PAGEUP, nullptr, kKeyPageUp}}, {"PgDn", {SDLK_PAGEDOWN, nullptr, kKeyPageDown}},
    {"F1", {SDLK_F1, nullptr, kKeyF1}},        {"F5", {SDLK_F5, nullptr, kKeyF5}},
    {"F7", {SDLK_F7, nullptr, kKeyF7}},        {"F8", {SDLK_F8, nullptr, kKeyF8}},
};

inline std::string NameOf(const std::string& inkey) {
  if (inkey.empty()) return "-";
  for (const auto& [name, key] : kScriptKeys) {
    if (key.inkey == inkey) return name;
  }
  return "?";
}

// Runs a script of words and returns what the reads gave, one word a read:
//   vKEY  the key goes down      ^KEY  it comes up      *KEY  the keyboard's own repeat
//   p     `pump`                 r     one INKEY$ read   f     a frame passes   m  1 ms passes
inline std::string RunKeyScript(const std::string& script, KeyBuffer& keys, const std::function<void()>& pump,
                                std::chrono::nanoseconds& now) {
  std::istringstream words(script);
  std::string word;
  std::string reads;
  while (words >> word) {
    const char op = word[0];
    const std::string name = word.substr(1);
    if (op == 'v' || op == '*' || op == '^') {
      const ScriptKey& key = kScriptKeys.at(name);
      PushKey(op == '^' ? SDL_KEYUP : SDL_KEYDOWN, key.sym, op == '*',
              std::isupper(static_cast<unsigned char>(name[0])) && key.text ? KMOD_SHIFT : KMOD_NONE);
      if (op != '^' && key.text) PushText(key.text);
    } else if (word == "p") {
      pump();
    } else if (word == "r") {
      reads += (reads.empty() ? "" : " ") + NameOf(keys.Inkey());
    } else if (word == "f") {
      now += kFramePeriod;
    } else if (word == "m") {
      now += std::chrono::milliseconds(1);
    } else {
      ADD_FAILURE() << "bad script word " << word;
    }
  }
  return reads;
}

struct KeyCase {
  const char* why;
  const char* script;
  const char* reads;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.why; }
};

inline const KeyCase kHeldKeyCases[] = {
    {"each key arrives as its INKEY$ text",
     "vUp ^Up vDown ^Down vLeft ^Left vRight ^Right vEnter ^Enter vEsc ^Esc vBksp ^Bksp vSpace ^Space va ^a vA ^A "
     "p r r r r r r r r r r r",
     "Up Down Left Right Enter Esc Bksp Space a A -"},
    {"the keys of lists, a watched demo and practice arrive too",
     "vHome ^Home vEnd ^End vPgUp ^PgUp vPgDn ^PgDn vF1 ^F1 vF5 ^F5 vF7 ^F7 vF8 ^F8 p r r r r r r r r r",
     "Home End PgUp PgDn F1 F5 F7 F8 -"},
    {"a held key acts once a frame", "vRight p r f p r f p r f p r", "Right Right Right Right"},
    {"and stops the moment it is let go", "vRight p r f p r ^Right f p r f p r", "Right Right - -"},
    {"no backlog while the game is busy: one copy waits", "vLeft p f p f p f p r r", "Left -"},
    {"a repeat still waiting at the release is taken back", "vLeft p r f p ^Left p r", "Left -"},
    {"a tap shorter than a frame still acts once", "vRight ^Right p r r", "Right -"},
    {"a tap is not taken back, even when not read yet", "vRight p ^Right p r", "Right"},
    {"a dialog's 1 ms polls see a held key once a frame, not once a poll",
     "vLeft p r m p r m p r m p r f p r", "Left - - - Left"},
    {"the keyboard's own repeats are not used", "vRight p r *Right *Right *Right p r", "Right -"},
    {"a held letter repeats by the frame, its own repeats dropped", "va p r *a p r f p r ^a f p r", "a - a -"},
    {"two held keys both come, one each a frame", "vRight vUp p r r f p r r ^Up f p r r", "Right Up Right Up Right -"},
};

}  // namespace dos::test
