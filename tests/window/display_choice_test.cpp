// Which display a program opens: ZORB_DISPLAY first, then the terminal it runs in, then the
// desktop.
#include <gtest/gtest.h>

#include "platform/window/display_choice.h"
#include "tests/support/case_name.h"

namespace dos {
namespace {

struct ChoiceCase {
  const char* why;
  // nullptr is the variable not set, "" is the variable set but empty; the table expects both to
  // fall through to the terminal and desktop checks.
  const char* setting;
  bool inTerminal;
  bool hasDesktop;
  DisplayKind chosen;
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.why; }
};

// A setting overrules both flags. Without one, inTerminal wins over hasDesktop, so true with true
// gives Terminal; Window then comes only from false with true, and false with false falls back to
// Terminal.
constexpr ChoiceCase kChoiceCases[] = {
    {"asked for the window, even in a terminal", "window", true, true, DisplayKind::Window},
    {"asked for the terminal, even on a desktop", "terminal", false, true, DisplayKind::Terminal},
    {"asked for the window with no desktop: the window says why it cannot", "window", false, false,
     DisplayKind::Window},
    {"run in a terminal", nullptr, true, true, DisplayKind::Terminal},
    {"an empty setting counts as none", "", true, false, DisplayKind::Terminal},
    {"started from the desktop, no terminal", nullptr, false, true, DisplayKind::Window},
    {"neither: the terminal says why it cannot", nullptr, false, false, DisplayKind::Terminal},
};

class DisplayChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DisplayChoice, Follows) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(ChooseDisplay(c.setting, c.inTerminal, c.hasDesktop), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayChoice, ::testing::ValuesIn(kChoiceCases), zv::test::ByWhy());

TEST(DisplayChoiceSetting, AnotherValueIsRefusedByName) {
  try {
    // Both flags are true, so a choice made without the setting would succeed; the throw can only
    // come from the value itself.
    ChooseDisplay("sdl", true, true);
    FAIL() << "accepted";
  } catch (const DisplayError& error) {
    EXPECT_STREQ(error.what(), "ZORB_DISPLAY is 'sdl'; it can be window or terminal");
    EXPECT_EQ(error.exitStatus, 2);
  }
}

}  // namespace
}  // namespace dos
