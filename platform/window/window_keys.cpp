#include "platform/window/window_keys.h"

#include <SDL.h>

#include <string_view>
#include <utility>

#include "platform/host.h"
#include "platform/keyboard/drawing_keys.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/screen/cp437.h"

namespace dos {
namespace {

constexpr int kNoTextCode = -1;
constexpr int kDropText = -2;

// Keys that SDL reports as keys, not as text: their INKEY$ texts.
struct NamedKey {
  SDL_Keycode sym;
  const std::string& key;
};
const NamedKey kNamedKeys[] = {
    {SDLK_UP, kKeyUp},         {SDLK_DOWN, kKeyDown},       {SDLK_LEFT, kKeyLeft},
    {SDLK_RIGHT, kKeyRight},   {SDLK_RETURN, kKeyEnter},    {SDLK_KP_ENTER, kKeyEnter},
    {SDLK_ESCAPE, kKeyEsc},    {SDLK_BACKSPACE, kKeyBackspace},
    // Not the game's, but the launcher's lists, a watched demo's and practice's.
    {SDLK_HOME, kKeyHome},     {SDLK_END, kKeyEnd},         {SDLK_PAGEUP, kKeyPageUp},
    {SDLK_PAGEDOWN, kKeyPageDown}, {SDLK_F1, kKeyF1},       {SDLK_F5, kKeyF5},
    {SDLK_F7, kKeyF7},         {SDLK_F8, kKeyF8},
};

const std::string* NamedKeyText(SDL_Keycode sym) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.sym == sym) return &named.key;
  }
  return nullptr;
}

// The keys a program that draws takes beyond the game's (drawing_keys.h).
const NamedKey kDrawingKeys[] = {
    {SDLK_F1, kKeyF1},         {SDLK_F2, kKeyF2},           {SDLK_F3, kKeyF3},         {SDLK_F4, kKeyF4},
    {SDLK_F5, kKeyF5},         {SDLK_F6, kKeyF6},           {SDLK_F7, kKeyF7},         {SDLK_F8, kKeyF8},
    {SDLK_F9, kKeyF9},         {SDLK_F10, kKeyF10},         {SDLK_HOME, kKeyHome},     {SDLK_END, kKeyEnd},
    {SDLK_PAGEUP, kKeyPageUp}, {SDLK_PAGEDOWN, kKeyPageDown}, {SDLK_INSERT, kKeyInsert}, {SDLK_DELETE, kKeyDelete},
    {SDLK_TAB, kKeyTab},
};

const std::string* DrawingKeyText(SDL_Keycode sym, std::uint16_t mod) {
  if (!DrawingKeysOn()) return nullptr;
  if ((mod & KMOD_CTRL) && sym == SDLK_z) return &kKeyCtrlZ;
  if ((mod & KMOD_CTRL) && sym == SDLK_y) return &kKeyCtrlY;
  for (const NamedKey& named : kDrawingKeys) {
    if (named.sym == sym) return &named.key;
  }
  return nullptr;
}

// The CP437 text of what SDL typed; characters the code page lacks are left out.
std::string TypedText(const char* utf8) {
  std::string typed = Utf8ToCp437(utf8);
  std::string kept;
  std::string_view source(utf8);
  for (char c : typed) {
    if (c == '?' && source.find('?') == std::string_view::npos) continue;
    if (static_cast<std::uint8_t>(c) < 0x20) continue;
    kept += c;
  }
  return kept;
}

// The one character `utf8` holds, or nothing for none or more than one.
std::optional<char32_t> OneCharacter(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || utf8.size() != length) return std::nullopt;
  char32_t u = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) u = (u << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return u;
}

// The Latin script's letters beyond ASCII: Latin-1's (but the signs for times and divide), the
// Extended-A and B blocks, Latin Extended Additional.
bool LatinLetter(char32_t u) {
  if (u >= 0xC0 && u <= 0x24F) return u != 0xD7 && u != 0xF7;
  return u >= 0x1E00 && u <= 0x1EFF;
}

}  // namespace

std::optional<char> LetterByPlace(int scancode, std::uint16_t mod, const char* typedUtf8) {
  if (scancode < SDL_SCANCODE_A || scancode > SDL_SCANCODE_Z) return std::nullopt;
  const std::optional<char32_t> typed = OneCharacter(typedUtf8);
  if (!typed || *typed < 0x80 || LatinLetter(*typed)) return std::nullopt;
  const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
  return static_cast<char>((upper ? 'A' : 'a') + (scancode - SDL_SCANCODE_A));
}

WindowKeys::WindowKeys(Options options)
    : options_(std::move(options)), pads_(options_.padKeys, options_.padBindings), textCode_(kNoTextCode) {}

void WindowKeys::Handle(const WindowInput& input, KeyBuffer& keys, std::chrono::nanoseconds now) {
  using Kind = WindowInput::Kind;
  if (pads_.Handle(input, keys, held_, now)) return;
  switch (input.kind) {
    case Kind::kClose:
      if (options_.closeKey) {
        keys.Push(*options_.closeKey);
        return;
      }
      throw RunStopped{kInterruptedStatus};
    case Kind::kFocusLost:
      held_.ReleaseAll(keys);
      if (options_.focusLostKey) keys.Push(*options_.focusLostKey);
      return;
    case Kind::kKeyDown:
      KeyDown(input, keys, now);
      return;
    case Kind::kKeyUp:
      held_.Release(input.scancode, keys);
      if (textCode_ == input.scancode) textCode_ = kNoTextCode;
      return;
    case Kind::kText:
      Text(input, keys, now);
      return;
    default:
      return;
  }
}

void WindowKeys::KeyDown(const WindowInput& input, KeyBuffer& keys, std::chrono::nanoseconds now) {
  if ((input.mod & KMOD_CTRL) && input.keycode == SDLK_c) throw RunStopped{kInterruptedStatus};
  const std::string* key = NamedKeyText(input.keycode);
  if (key == nullptr) key = DrawingKeyText(input.keycode, input.mod);
  if (key != nullptr) {
    if (!input.repeat) held_.Press(input.scancode, *key, keys, now);
    return;
  }
  // The text of this key follows as text input; a repeat's text is the keyboard's own
  // auto-repeat, which the held-key rule stands in for.
  textCode_ = input.repeat ? kDropText : input.scancode;
  textMod_ = input.mod;
}

void WindowKeys::Text(const WindowInput& input, KeyBuffer& keys, std::chrono::nanoseconds now) {
  const std::string_view utf8(input.text.data(), strnlen(input.text.data(), input.text.size()));
  const std::string text(utf8);
  if (textCode_ == kDropText) {
    textCode_ = kNoTextCode;
    return;
  }
  std::string typed = TypedText(text.c_str());
  if (textCode_ != kNoTextCode) {
    if (const std::optional<char> letter = LetterByPlace(textCode_, textMod_, text.c_str())) typed = std::string(1, *letter);
  }
  if (textCode_ != kNoTextCode && typed.size() == 1) {
    held_.Press(textCode_, typed, keys, now);
  } else {
    for (char c : typed) keys.Push(std::string(1, c));  // composed text: typed once
  }
  textCode_ = kNoTextCode;
}

void WindowKeys::Repeat(KeyBuffer& keys, std::chrono::nanoseconds now) {
  held_.Repeat(keys, now);
  repeatTold_ = std::chrono::nanoseconds{-1};  // a repeat the buffer had no room for is due again
}

bool WindowKeys::RepeatDue(std::chrono::nanoseconds now, std::chrono::nanoseconds& wake) {
  const std::optional<std::chrono::nanoseconds> repeat = held_.NextRepeat();
  if (!repeat || *repeat == repeatTold_) return false;
  if (*repeat <= now) {
    repeatTold_ = *repeat;
    return true;
  }
  if (*repeat < wake) wake = *repeat;
  return false;
}

void WindowKeys::Forget() {
  held_.Forget();
  textCode_ = kNoTextCode;
  repeatTold_ = std::chrono::nanoseconds{-1};
}

}  // namespace dos
