/*
 * Draws the launcher's menus, messages and input fields on the shared text screen of dos::M() and
 * waits for the player's answer. ChooseFrom, ShowMessage and AskLine each start with DrawTitle,
 * which clears the screen, then lay a box over it and write inside. The order matters: a title
 * drawn later would wipe the box. Drawing goes mostly through PrintAt, which takes rows and
 * columns counted from 1.
 */
#include "launcher/screens.h"

#include <algorithm>

#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/line_input.h"
#include "platform/machine.h"

namespace zv::launcher {
namespace {

constexpr int kBoxTop = 13;
constexpr int kBoxWidth = 40;
// Gives column 21, so the box spans columns 21 to 60 of the 80.
constexpr int kBoxLeft = (80 - kBoxWidth) / 2 + 1;
constexpr int kBackground = dos::kBlue;  // as the game's own dialogs sit on

// The title's letters, five rows of blocks.
const char* const kTitle[] = {
    "\xDB\xDB\xDB\xDB \xDB\xDB\xDB\xDB \xDB\xDB\xDB  \xDB\xDB\xDB   \xDB\xDB\xDB    \xDB   \xDB \xDB\xDB\xDB\xDB \xDB   \xDB \xDB\xDB\xDB   \xDB\xDB ",
    "   \xDB \xDB  \xDB \xDB  \xDB \xDB  \xDB \xDB       \xDB   \xDB \xDB  \xDB  \xDB \xDB  \xDB  \xDB \xDB  \xDB",
    "  \xDB  \xDB  \xDB \xDB\xDB\xDB  \xDB\xDB\xDB   \xDB\xDB     \xDB   \xDB \xDB  \xDB   \xDB   \xDB\xDB\xDB  \xDB\xDB\xDB\xDB",
    " \xDB   \xDB  \xDB \xDB \xDB  \xDB  \xDB    \xDB     \xDB \xDB  \xDB  \xDB   \xDB   \xDB \xDB  \xDB  \xDB",
    "\xDB\xDB\xDB\xDB \xDB\xDB\xDB\xDB \xDB  \xDB \xDB\xDB\xDB  \xDB\xDB\xDB       \xDB   \xDB\xDB\xDB\xDB   \xDB   \xDB  \xDB \xDB  \xDB",
};

// Ten characters start at column 36 and end at 45. Text too long to centre starts at column 1.
void Centered(int row, const std::string& text, int fg, int bg) {
  PrintAt(row, std::max(1, 41 - static_cast<int>(text.size()) / 2), text, fg, bg);
}

// A double-lined box of `height` inner rows at the box column.
void DrawBox(int top, int height, const std::string& heading) {
  // The two corners or side walls take the remaining two columns of kBoxWidth.
  const std::string bar(kBoxWidth - 2, '\xCD');
  PrintAt(top, kBoxLeft, "\xC9" + bar + "\xBB", dos::kYellow, kBackground);
  for (int r = 1; r <= height; ++r) {
    PrintAt(top + r, kBoxLeft, "\xBA" + std::string(kBoxWidth - 2, ' ') + "\xBA", dos::kYellow, kBackground);
  }
  // The box takes height + 2 rows in all, which callers allow for when they choose `top`.
  PrintAt(top + height + 1, kBoxLeft, "\xC8" + bar + "\xBC", dos::kYellow, kBackground);
  // Written over the top border, so a heading costs no inner row.
  if (!heading.empty()) Centered(top, " " + heading + " ", dos::kWhite, kBackground);
}

}  // namespace

// The colours set here stay in force on the screen after the call.
void PrintAt(int row, int col, const std::string& text, int fg, int bg) {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(fg, bg);
  screen.Locate(row, col);
  screen.Print(text);
}

void DrawTitle() {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(dos::kLightGrey, dos::kBlack);
  screen.Cls();
  // A strip of the playfield: stone, a walker, the player, the diamonds.
  for (int i = 0; i < 5; ++i) PrintAt(2 + i, 10, kTitle[i], i % 2 == 0 ? dos::kLightRed : dos::kYellow, dos::kBlack);
  PrintAt(9, 1, std::string(80, '\xB2'), dos::kGreen, dos::kBlack);
  PrintAt(8, 12, "\x04", dos::kLightRed, dos::kBlack);
  PrintAt(8, 30, "\x01", dos::kLightRed, dos::kBlack);
  PrintAt(8, 40, "\xDB", dos::kCyan, dos::kBlack);
  PrintAt(8, 50, "\xA2", dos::kLightBlue, dos::kBlack);
  PrintAt(8, 58, "\x04", dos::kLightRed, dos::kBlack);
  PrintAt(8, 66, "\x02", dos::kWhite, dos::kBlack);
  PrintAt(8, 72, "\x04", dos::kLightRed, dos::kBlack);
  Centered(10, "Run, jump and climb through nine worlds, then face the throne.", dos::kLightGrey, dos::kBlack);
  Centered(11, "\x18\x19 choose   Enter pick   Esc back", dos::kDarkGrey, dos::kBlack);
  PrintAt(25, 1, std::string(79, ' '), dos::kLightGrey, dos::kBlack);
  Centered(25, "Kelvane presents Zorbs Voyra", dos::kDarkGrey, dos::kBlack);
}

// An empty string from PollKey means no key has come yet, so the loop asks again.
std::string WaitForKey() {
  dos::Machine& machine = dos::M();
  for (;;) {
    std::string key = machine.PollKey();
    if (!key.empty()) return key;
  }
}

int ChooseFrom(const std::string& heading, const std::vector<std::string>& choices, int selected) {
  const int count = static_cast<int>(choices.size());
  // Keeps the bottom border, at top + count + 1, on the screen. With 25 rows, up to 11 choices
  // start at row 13, while 15 choices start at row 9 and end at row 25.
  const int top = std::min(kBoxTop, dos::kScreenRows - count - 1);  // a long list rises
  for (;;) {
    DrawTitle();
    DrawBox(top, count, heading);
    for (int i = 0; i < count; ++i) {
      const bool on = i == selected;
      std::string text = (on ? "\x10 " : "  ") + choices[static_cast<std::size_t>(i)];
      // Pads short choices so the highlight is a bar of even width, and cuts long ones before they
      // reach the border.
      text.resize(kBoxWidth - 4, ' ');
      PrintAt(top + 1 + i, kBoxLeft + 2, text, on ? dos::kYellow : dos::kLightGrey, on ? dos::kRed : kBackground);
    }
    const std::string key = WaitForKey();
    // Adding count before taking the remainder keeps the index from going negative: with three
    // choices, Up from 0 gives (0 + 3 - 1) % 3 = 2. The list must hold at least one choice.
    if (key == dos::kKeyUp) selected = (selected + count - 1) % count;
    if (key == dos::kKeyDown) selected = (selected + 1) % count;
    if (key == dos::kKeyEnter) return selected;
    if (key == dos::kKeyEsc) return -1;
  }
}

std::string ShowMessage(const std::string& heading, const std::vector<std::string>& lines, int colour) {
  DrawTitle();
  // The two extra rows are a blank one and the "press a key" line at the bottom.
  const int height = static_cast<int>(lines.size()) + 2;
  // A long message rises over the title's strip rather than run off the screen.
  const int top = std::min(kBoxTop, dos::kScreenRows - height - 1);
  DrawBox(top, height, heading);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = lines[i].substr(0, kBoxWidth - 4);
    Centered(top + 1 + static_cast<int>(i), text, colour, kBackground);
  }
  Centered(top + height, "press a key", dos::kDarkGrey, kBackground);
  // Drops keys pressed before the message appeared, which would otherwise close it unread.
  dos::M().ClearKeys();
  return WaitForKey();
}

std::string AskLine(const std::string& heading, const std::string& prompt, std::size_t maxLength) {
  DrawTitle();
  DrawBox(kBoxTop, 3, heading);
  dos::M().screen.Color(dos::kWhite, kBackground);
  dos::M().screen.Locate(kBoxTop + 2, kBoxLeft + 2);
  dos::M().ClearKeys();
  // The field ends a column inside the box's right side, whatever is asked for.
  const std::size_t room = static_cast<std::size_t>(kBoxWidth - 5) - prompt.size() - 2;
  // The prompt may have at most 33 characters, because `room` is unsigned and must not go below
  // zero. A prompt of 4 leaves 29, so a limit of 20 stands while one of 40 is cut to 29.
  auto line = dos::LineInput(dos::M(), prompt, dos::EscapeKey::Cancels, std::min(maxLength, room));
  // Esc and an empty line both come back as "", so callers cannot tell them apart.
  return line ? *line : std::string();
}

}  // namespace zv::launcher
