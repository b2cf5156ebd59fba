/*
 * Holds the table of play's actions and turns the player's bindings between their text form and
 * lists of keys indexed like that table. ParseBindings lays a text over the defaults and refuses
 * conflicts; BindingsText writes bindings out again. BoundKeySource makes a list of replacements
 * from the bindings, and its Pump passes each arriving key through Translate on the way to the
 * reader. PadButtonKey gives a button's bound key in play, not the game's own, so that key still
 * has to go through the same translation.
 */
#include "platform/keyboard/key_bindings.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"
#include "platform/keyboard/key_names.h"
#include "platform/text/ascii_upper.h"

namespace dos {
namespace {

// The keys an action can have: the arrows, Enter, Esc, Space and one printable character
// other than the two that ZORB_KEYS spells with.
bool Bindable(const std::string& key) {
  for (const std::string* named : {&kKeyLeft, &kKeyRight, &kKeyUp, &kKeyDown, &kKeyEnter, &kKeyEsc, &kKeySpace}) {
    if (key == *named) return true;
  }
  return key.size() == 1 && static_cast<unsigned char>(key[0]) > 0x20 && static_cast<unsigned char>(key[0]) < 0x7F &&
         key[0] != '=' && key[0] != ',';
}

// The index of the action named `id` in ZORB_KEYS, or kKeyActionCount for none.
std::size_t ActionIndex(std::string_view id) {
  for (std::size_t i = 0; i < kKeyActionCount; ++i) {
    if (id == KeyActions()[i].id) return i;
  }
  return kKeyActionCount;
}

}  // namespace

const std::array<KeyAction, kKeyActionCount>& KeyActions() {
  // A row's place here is its action's index in a KeyBindings, so the two must keep the same
  // order. PadButtonKey looks rows up by these ids.
  static const std::array<KeyAction, kKeyActionCount> actions = {{
      {"walk-left", "Walk left", {kKeyLeft}},
      {"walk-right", "Walk right", {kKeyRight}},
      {"climb-up", "Climb up, or jump", {kKeyUp}},
      {"climb-down", "Climb down", {kKeyDown}},
      {"jump", "Jump", {" "}},
      {"throw-left", "Throw left", {"A", "Z"}},
      {"throw-up", "Throw up", {"S", "X"}},
      {"throw-right", "Throw right", {"D", "C"}},
      {"music", "Music off and on", {"M"}},
      {"pause", "Pause", {kKeyEsc}},
  }};
  return actions;
}

KeyBindings DefaultKeyBindings() {
  KeyBindings bindings;
  for (std::size_t i = 0; i < kKeyActionCount; ++i) bindings[i] = KeyActions()[i].defaults;
  return bindings;
}

std::string KeyName(std::string_view inkey) {
  // Letters in upper case, as both cases act; the rest by the key scripts' names.
  if (inkey.size() == 1 && static_cast<unsigned char>(inkey[0]) > 0x20 && static_cast<unsigned char>(inkey[0]) < 0x7F) {
    return AsciiUpper(inkey);
  }
  return KeyScriptName(inkey);
}

std::optional<std::string> KeyOfName(std::string_view name) {
  auto key = KeyFromName(name);
  if (!key || !Bindable(*key)) return std::nullopt;
  // One printable character; letters stand for both cases.
  if (key->size() == 1) *key = AsciiUpper(*key);
  return key;
}

// Compares exactly, so a letter must come in upper case, as KeyOfName gives it. With
// kKeyActionCount as `except` no action is left out.
std::optional<std::size_t> ActionOfKey(const KeyBindings& bindings, std::string_view key, std::size_t except) {
  for (std::size_t i = 0; i < kKeyActionCount; ++i) {
    if (i == except) continue;
    for (const std::string& bound : bindings[i]) {
      if (bound == key) return i;
    }
  }
  return std::nullopt;
}

std::string BindingsText(const KeyBindings& bindings) {
  std::string text;
  for (std::size_t i = 0; i < kKeyActionCount; ++i) {
    if (i > 0) text += ' ';
    text += std::string(KeyActions()[i].id) + "=";
    for (std::size_t k = 0; k < bindings[i].size(); ++k) text += (k > 0 ? "," : "") + KeyName(bindings[i][k]);
  }
  return text;
}

KeyBindings ParseBindings(std::string_view text) {
  // Actions the text does not name keep their default keys. A named one has its whole list
  // replaced, so "jump=Enter" takes Space away from jumping, and the last word for an action wins.
  KeyBindings bindings = DefaultKeyBindings();
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    const std::size_t is = word.find('=');
    if (is == std::string::npos) throw std::invalid_argument("'" + ShownName(word) + "' is not ACTION=KEY[,KEY]");
    const std::string id = word.substr(0, is);
    const std::size_t action = ActionIndex(id);
    if (action == kKeyActionCount) throw std::invalid_argument("there is no action '" + ShownName(id) + "'");
    std::vector<std::string> keys;
    std::istringstream names(word.substr(is + 1));
    for (std::string name; std::getline(names, name, ',');) {
      const auto key = KeyOfName(name);
      if (!key) throw std::invalid_argument("'" + ShownName(name) + "' is not a key that can be bound");
      keys.push_back(*key);
    }
    // "jump=" yields no names at all and is refused here, while a comma at the end, as in
    // "jump=A,", adds no second key.
    if (keys.empty() || keys.size() > 2) throw std::invalid_argument(id + " takes one or two keys");
    // KeyOfName has put letters in upper case, so "a,A" is one key given twice and shrinks to one.
    if (keys.size() == 2 && keys[0] == keys[1]) keys.pop_back();
    bindings[action] = keys;
  }
  // Conflicts are looked for only after all words are read, so two actions can swap keys:
  // "walk-left=Right walk-right=Left" clashes after its first word but not at the end. Defaults
  // count too: "jump=A" alone fails, because throw-left still has A.
  for (std::size_t i = 0; i < kKeyActionCount; ++i) {
    for (const std::string& key : bindings[i]) {
      if (const auto other = ActionOfKey(bindings, key, i)) {
        throw std::invalid_argument(KeyName(key) + " is bound to both " + KeyActions()[i].id + " and " +
                                    KeyActions()[*other].id);
      }
    }
  }
  return bindings;
}

std::optional<std::string> PadButtonKey(PadButton button, KeyUse use, const KeyBindings& bindings) {
  // Menus read fixed keys, whatever the player has bound for play.
  if (use == KeyUse::Menus) {
    switch (button) {
      case PadButton::kUp: return kKeyUp;
      case PadButton::kDown: return kKeyDown;
      case PadButton::kLeft: return kKeyLeft;
      case PadButton::kRight: return kKeyRight;
      case PadButton::kA:
      case PadButton::kStart: return kKeyEnter;
      case PadButton::kB:
      case PadButton::kBack: return kKeyEsc;
      default: return std::nullopt;
    }
  }
  const char* action = "";
  switch (button) {
    case PadButton::kUp: action = "climb-up"; break;
    case PadButton::kDown: action = "climb-down"; break;
    case PadButton::kLeft: action = "walk-left"; break;
    case PadButton::kRight: action = "walk-right"; break;
    case PadButton::kA: action = "jump"; break;
    case PadButton::kX: action = "throw-left"; break;
    case PadButton::kY: action = "throw-up"; break;
    case PadButton::kB: action = "throw-right"; break;
    case PadButton::kStart: action = "pause"; break;
    case PadButton::kBack: action = "music"; break;
  }
  // The index is used unchecked, so each id above must be spelt as in KeyActions(); an unknown one
  // would give kKeyActionCount, one past the end.
  const std::vector<std::string>& keys = bindings[ActionIndex(action)];
  if (keys.empty()) return std::nullopt;
  return keys.front();
}

KeyBindings BindingsFromEnvironment() {
  const char* text = std::getenv(kKeysVariable);
  if (text == nullptr || *text == '\0') return DefaultKeyBindings();
  try {
    return ParseBindings(text);
  } catch (const std::invalid_argument& error) {
    // The variable's name goes in front, so that the message shows which setting is wrong.
    throw std::invalid_argument(std::string(kKeysVariable) + ": " + error.what());
  }
}

BoundKeySource::BoundKeySource(KeySource& inner, const KeyBindings& bindings) : inner_(inner) {
  for (std::size_t i = 0; i < kKeyActionCount; ++i) {
    for (const std::string& key : bindings[i]) {
      const std::string& game = KeyActions()[i].defaults.front();
      // Only keys that differ from the action's first default need an entry. With the defaults, A
      // has none and Z becomes A.
      if (key != game) map_.emplace_back(key, game);
    }
  }
  // A letter or Space of the game's own that the player bound to nothing does nothing; the
  // arrows, Enter and Esc stay, as the game's dialogs are answered with them.
  for (const KeyAction& action : KeyActions()) {
    for (const std::string& key : action.defaults) {
      // Two-character texts are the arrows. With "walk-left=Q" the Left key gets no entry and
      // still walks left, but with "jump=Enter" Space is mapped to nothing.
      const bool dialogKey = key.size() == 2 || key == kKeyEnter || key == kKeyEsc;
      if (!dialogKey && !ActionOfKey(bindings, key, kKeyActionCount)) map_.emplace_back(key, "");
    }
  }
}

// Returns a reference into map_ or to `typed` itself, so the argument must outlive the use of the
// result. A key is replaced once and not looked up again, which lets two swapped keys work. With
// the defaults a typed "z" matches the entry for Z and gives "A".
const std::string& BoundKeySource::Translate(const std::string& typed) const {
  // Letters are bound in upper case and act in both.
  const bool letter = typed.size() == 1 && std::isalpha(static_cast<unsigned char>(typed[0]));
  for (const auto& [key, game] : map_) {
    if (key == typed || (letter && key.size() == 1 && key[0] == std::toupper(static_cast<unsigned char>(typed[0])))) {
      return game;
    }
  }
  return typed;
}

void BoundKeySource::Pump(KeyBuffer& keys) {
  // Keys are collected in a buffer of their own first, so that the reader's buffer gets them only
  // after translation. The loop empties it, since an empty text from Inkey means no key is left.
  inner_.Pump(arrived_);
  for (std::string key = arrived_.Inkey(); !key.empty(); key = arrived_.Inkey()) keys.Push(Translate(key));
}

}  // namespace dos
