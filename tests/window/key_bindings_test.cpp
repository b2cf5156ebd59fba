// The player's own keys of play: ZORB_KEYS as the launcher writes it, and the keys of a
// window (synthetic SDL events) or any other source turned into the game's keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <stdexcept>

#include "platform/environment/variables.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/window/window_display.h"
#include "tests/support/case_name.h"
#include "tests/window/sdl_events.h"

namespace dos {
namespace {

struct ParseCase {
  const char* why;
  const char* text;
  const char* error;  // "" when taken; else a word the refusal holds
  const char* asText;  // BindingsText of what was taken
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.why; }

const char kDefaults[] =
    "walk-left=Left walk-right=Right climb-up=Up climb-down=Down jump=Space throw-left=A,Z throw-up=S,X "
    "throw-right=D,C music=M pause=Esc";

const ParseCase kParses[] = {
    {"nothing bound: the game's own keys", "", "", kDefaults},
    {"one action on another key, any case", "jump=w", "",
     "walk-left=Left walk-right=Right climb-up=Up climb-down=Down jump=W throw-left=A,Z throw-up=S,X "
     "throw-right=D,C music=M pause=Esc"},
    {"two keys, named in any case", "walk-left=LEFT,j", "",
     "walk-left=Left,J walk-right=Right climb-up=Up climb-down=Down jump=Space throw-left=A,Z throw-up=S,X "
     "throw-right=D,C music=M pause=Esc"},
    {"a key another action has is refused", "walk-left=A", "A is bound to both", ""},
    {"the same key for two actions is refused", "jump=Q music=Q", "Q is bound to both", ""},
    {"no such action", "fly=Q", "no action 'fly'", ""},
    {"a key that cannot be bound", "jump=F1", "'F1' is not a key", ""},
    {"at most two keys", "jump=Q,W,E", "one or two keys", ""},
    {"not a binding", "jump", "is not ACTION=KEY", ""},
};

class ParseBindingsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseBindingsTest, TakesOrRefusesWithAClearWord) {
  const ParseCase& c = GetParam();
  if (*c.error == '\0') {
    EXPECT_EQ(BindingsText(ParseBindings(c.text)), c.asText);
    EXPECT_EQ(ParseBindings(BindingsText(ParseBindings(c.text))), ParseBindings(c.text)) << "read back the same";
    return;
  }
  try {
    ParseBindings(c.text);
    ADD_FAILURE() << "taken";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseBindingsTest, ::testing::ValuesIn(kParses), zv::test::ByWhy());

// jump on W, throw left on J or K: A and Space, bound to nothing now, do nothing.
const KeyBindings& Bound() {
  static const KeyBindings bindings = ParseBindings("jump=W throw-left=J,K");
  return bindings;
}

class ScriptedSource : public KeySource {
 public:
  void Pump(KeyBuffer& keys) override {
    for (const std::string& key : typed) keys.Push(key);
    typed.clear();
  }
  bool WaitForInput(std::chrono::nanoseconds) override { return false; }
  std::deque<std::string> typed;
};

TEST(BoundKeySourceTest, TurnsBoundKeysIntoTheGamesOwn) {
  struct Row {
    const char* typed;
    const char* read;  // "" : nothing
  };
  const Row rows[] = {
      {"w", " "}, {"W", " "}, {"j", "A"}, {"K", "A"},
      {"a", ""}, {" ", ""},                       // the game's own keys no longer bound
      {"z", ""},                                  // nor is Z, the second key of throw left
      {"x", "S"}, {"M", "M"}, {"q", "q"},         // unchanged actions (as their first key), keys of nothing
      {"\x1b", "\x1b"}, {"\r", "\r"},             // the dialogs' keys pass as they are
  };
  for (const Row& row : rows) {
    ScriptedSource source;
    BoundKeySource bound(source, Bound());
    KeyBuffer keys;
    source.typed.push_back(row.typed);
    bound.Pump(keys);
    EXPECT_EQ(keys.Inkey(), row.read) << "typed " << row.typed;
    EXPECT_TRUE(keys.Empty());
  }
  ScriptedSource source;
  BoundKeySource bound(source, Bound());
  KeyBuffer keys;
  source.typed = {kKeyLeft, kKeyUp};
  bound.Pump(keys);
  EXPECT_EQ(keys.Inkey(), kKeyLeft);
  EXPECT_EQ(keys.Inkey(), kKeyUp);
}

TEST(BoundKeySourceTest, TheWindowsKeysAreBoundToo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  WindowOptions options;
  options.clock = [] { return std::chrono::nanoseconds(std::chrono::seconds(5)); };
  WindowDisplay window(ConsoleFont::LoadDefault(), options);
  BoundKeySource bound(window, Bound());
  KeyBuffer keys;
  test::PushKey(SDL_KEYDOWN, SDLK_w);
  test::PushText("w");
  test::PushKey(SDL_KEYUP, SDLK_w);
  test::PushKey(SDL_KEYDOWN, SDLK_a);
  test::PushText("a");
  test::PushKey(SDL_KEYUP, SDLK_a);
  test::PushKey(SDL_KEYDOWN, SDLK_j);
  test::PushText("j");
  test::PushKey(SDL_KEYUP, SDLK_j);
  test::PushKey(SDL_KEYDOWN, SDLK_LEFT);
  test::PushKey(SDL_KEYUP, SDLK_LEFT);
  bound.Pump(keys);
  EXPECT_EQ(keys.Inkey(), " ");
  EXPECT_EQ(keys.Inkey(), "A");
  EXPECT_EQ(keys.Inkey(), kKeyLeft);
  EXPECT_TRUE(keys.Empty());
}

TEST(BindingsFromEnvironmentTest, ABadZorbKeysIsNamed) {
  setenv(kKeysVariable, "jump=A", 1);
  try {
    BindingsFromEnvironment();
    ADD_FAILURE() << "taken";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "ZORB_KEYS: A is bound to both jump and throw-left");
  }
  unsetenv(kKeysVariable);
  EXPECT_EQ(BindingsFromEnvironment(), DefaultKeyBindings());
}

}  // namespace
}  // namespace dos
