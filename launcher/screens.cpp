#include "launcher/screens.h"

#include <algorithm>

#include "launcher/spoken.h"
#include "platform/files/game_folder.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/line_input.h"
#include "platform/machine.h"
#include "platform/screen/cp437.h"

namespace zv::launcher {
namespace {

constexpr int kBoxTop = 13;
constexpr int kBoxWidth = 40;                 // the narrowest box; a box of choices grows to its longest
constexpr int kBackground = dos::kBlue;       // as the game's own dialogs sit on
constexpr int kMessageWidth = kBoxWidth - 4;  // a message's lines, inside the box's margins

// The title's letters, five rows of blocks.
const char* const kTitle[] = {
    "\xDB\xDB\xDB\xDB \xDB\xDB\xDB\xDB \xDB\xDB\xDB  \xDB\xDB\xDB   \xDB\xDB\xDB    \xDB   \xDB \xDB\xDB\xDB\xDB \xDB  "
    " \xDB \xDB\xDB\xDB   \xDB\xDB ",
    "   \xDB \xDB  \xDB \xDB  \xDB \xDB  \xDB \xDB       \xDB   \xDB \xDB  \xDB  \xDB \xDB  \xDB  \xDB \xDB  \xDB",
    "  \xDB  \xDB  \xDB \xDB\xDB\xDB  \xDB\xDB\xDB   \xDB\xDB     \xDB   \xDB \xDB  \xDB   \xDB   \xDB\xDB\xDB  "
    "\xDB\xDB\xDB\xDB",
    " \xDB   \xDB  \xDB \xDB \xDB  \xDB  \xDB    \xDB     \xDB \xDB  \xDB  \xDB   \xDB   \xDB \xDB  \xDB  \xDB",
    "\xDB\xDB\xDB\xDB \xDB\xDB\xDB\xDB \xDB  \xDB \xDB\xDB\xDB  \xDB\xDB\xDB       \xDB   \xDB\xDB\xDB\xDB   \xDB   "
    "\xDB  \xDB \xDB  \xDB",
};

constexpr int kHintRow = 11;  // the keys' hint, under the title's strip
constexpr char kMenuHint[] = "\x18\x19 choose   Enter pick   Esc back";
constexpr char kValuesHint[] = "\x18\x19 choose   \x1B\x1A change   Enter pick   Esc back";

// Ten characters start at column 36 and end at 45. Text too long to centre starts at column 1.
void Centered(int row, const std::string& text, int fg, int bg) {
  PrintAt(row, std::max(1, 41 - static_cast<int>(text.size()) / 2), text, fg, bg);
}

// The title's picture with `hint` under it; above a box that rises over the hint's row, on a
// row the picture leaves blank (between the name and the strip, or the top), so the strip with
// its actors stays whole.
void DrawTitleWith(const std::string& hint, int boxTop = kBoxTop) {
  DrawTitle();
  constexpr int kBlankTitleRows[] = {kHintRow, 7, 1};
  int row = 1;
  for (const int blank : kBlankTitleRows) {
    if (blank < boxTop) {
      row = blank;
      break;
    }
  }
  PrintAt(row, 1, std::string(dos::kScreenCols, ' '), dos::kDarkGrey, dos::kBlack);
  Centered(row, hint, dos::kDarkGrey, dos::kBlack);
}

}  // namespace

void DrawBox(int top, int height, const std::string& heading, int width) {
  const int left = (dos::kScreenCols - width) / 2 + 1;
  const std::string bar(static_cast<std::size_t>(width - 2), '\xCD');
  PrintAt(top, left, "\xC9" + bar + "\xBB", dos::kYellow, kBackground);
  for (int r = 1; r <= height; ++r) {
    PrintAt(top + r, left, "\xBA" + std::string(static_cast<std::size_t>(width - 2), ' ') + "\xBA", dos::kYellow,
            kBackground);
  }
  PrintAt(top + height + 1, left, "\xC8" + bar + "\xBC", dos::kYellow, kBackground);
  if (!heading.empty()) Centered(top, " " + heading + " ", dos::kWhite, kBackground);
}

namespace {

// The box's top row for `height` inner rows: under the title's strip, rising over it for a
// long box rather than running off the screen.
int BoxTop(int height) { return std::max(1, std::min(kBoxTop, dos::kScreenRows - height - 1)); }

// The choices' box: Up and Down move round the list; `steps` lets Left and Right pick too.
Pick Choose(const std::string& heading, const std::vector<std::string>& choices, int selected, bool steps) {
  const int count = static_cast<int>(choices.size());
  const int top = BoxTop(count);
  std::size_t longest = 0;
  for (const std::string& choice : choices) longest = std::max(longest, choice.size());
  // The marker and a blank on each side of the text: nothing is cut, up to the screen's width.
  const int width = std::clamp(static_cast<int>(longest) + 6, kBoxWidth, dos::kScreenCols);
  const int left = (dos::kScreenCols - width) / 2 + 1;
  int said = -1;
  for (;;) {
    if (selected != said) SayMenu(heading, choices, selected);
    said = selected;
    DrawTitleWith(steps ? kValuesHint : kMenuHint, top);
    DrawBox(top, count, heading, width);
    for (int i = 0; i < count; ++i) {
      const bool on = i == selected;
      std::string text = (on ? "\x10 " : "  ") + choices[static_cast<std::size_t>(i)];
      text.resize(static_cast<std::size_t>(width - 4), ' ');
      PrintAt(top + 1 + i, left + 2, text, on ? dos::kYellow : dos::kLightGrey, on ? dos::kRed : kBackground);
    }
    const std::string key = WaitForKey();
    if (key == dos::kKeyUp) selected = (selected + count - 1) % count;
    if (key == dos::kKeyDown) selected = (selected + 1) % count;
    if (key == dos::kKeyEnter) return {selected, 0};
    if (steps && key == dos::kKeyLeft) return {selected, -1};
    if (steps && key == dos::kKeyRight) return {selected, +1};
    if (key == dos::kKeyEsc) return {-1, 0};
  }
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
  Centered(kHintRow, kMenuHint, dos::kDarkGrey, dos::kBlack);
  PrintAt(25, 1, std::string(79, ' '), dos::kLightGrey, dos::kBlack);
  Centered(25, "Kelvane presents Zorbs Voyra", dos::kDarkGrey, dos::kBlack);
}

namespace {

std::function<bool()>& BackgroundWork() {
  static std::function<bool()> work;
  return work;
}

}  // namespace

void SetBackgroundWork(std::function<bool()> work) { BackgroundWork() = std::move(work); }

std::string KeyWithin(dos::Cycles period) {
  dos::Machine& machine = dos::M();
  if (std::string key = machine.Inkey(); !key.empty()) return key;
  const dos::Cycles start = machine.Now();
  machine.WaitUntil(machine.host().AwaitKey(start, start + period));
  return machine.Inkey();
}

std::string WaitForKey() {
  dos::Machine& machine = dos::M();
  for (;;) {
    const bool more = BackgroundWork() && BackgroundWork()();
    std::string key = more ? KeyWithin(kBackgroundPollCycles) : machine.PollKey();
    if (!key.empty()) return key;
  }
}

void ShowTitle() {
  Say(dos::Topic::kScreen, "Zorbs Voyra. Press a key");
  DrawTitleWith("press a key");
  dos::M().ClearKeys();
  WaitForKey();
}

int ChooseFrom(const std::string& heading, const std::vector<std::string>& choices, int selected) {
  return Choose(heading, choices, selected, false).index;
}

Pick ChooseOrStep(const std::string& heading, const std::vector<std::string>& choices, int selected) {
  return Choose(heading, choices, selected, true);
}

std::string ShowMessage(const std::string& heading, const std::vector<std::string>& lines, int colour,
                        const std::string& footer) {
  return ShowMessage(heading, lines, colour, footer, {});
}

std::string ShowMessage(const std::string& heading, const std::vector<std::string>& lines, int colour,
                        const std::string& footer, const std::function<bool()>& done) {
  SayMessage(heading, lines, footer);
  DrawTitle();
  std::vector<std::string> shown;
  for (const std::string& line : lines) {
    const std::vector<std::string> parts = Wrapped(line, kMessageWidth);
    shown.insert(shown.end(), parts.begin(), parts.end());
    if (parts.empty()) shown.emplace_back();
  }
  // A blank row above the footer; what the screen cannot hold is left off at the end.
  const int room = dos::kScreenRows - 4;
  if (static_cast<int>(shown.size()) > room) shown.resize(static_cast<std::size_t>(room));
  const int height = static_cast<int>(shown.size()) + 2;
  const int top = BoxTop(height);
  DrawBox(top, height, heading, kBoxWidth);
  for (std::size_t i = 0; i < shown.size(); ++i) Centered(top + 1 + static_cast<int>(i), shown[i], colour, kBackground);
  Centered(top + height, footer, dos::kDarkGrey, kBackground);
  dos::M().ClearKeys();
  if (!done) return WaitForKey();
  for (;;) {
    if (done()) return "";
    if (std::string key = dos::M().PollKey(); !key.empty()) return key;
  }
}

bool AskYesNo(const std::string& heading, const std::string& question) {
  SayQuestion(heading, question);
  DrawTitle();
  DrawBox(kBoxTop, 3, heading, kBoxWidth);
  Centered(kBoxTop + 2, question, dos::kWhite, kBackground);
  dos::M().ClearKeys();
  for (;;) {
    const std::string key = WaitForKey();
    if (key == "y" || key == "Y") return true;
    if (key == "n" || key == "N" || key == dos::kKeyEsc) return false;
  }
}

std::string AskLine(const std::string& heading, const std::string& prompt, std::size_t maxLength) {
  SayQuestion(heading, prompt + ": type it, then Enter");
  DrawTitle();
  DrawBox(kBoxTop, 3, heading, kBoxWidth);
  dos::M().screen.Color(dos::kWhite, kBackground);
  dos::M().screen.Locate(kBoxTop + 2, (dos::kScreenCols - kBoxWidth) / 2 + 3);
  dos::M().ClearKeys();
  // The field ends a column inside the box's right side, whatever is asked for.
  const std::size_t room = static_cast<std::size_t>(kBoxWidth - 5) - prompt.size() - 2;
  auto line =
      dos::LineInput(dos::M(), prompt, dos::EscapeKey::Cancels, std::min(maxLength, room), [](const std::string& text) {
        Say(dos::Topic::kChoice, text.empty() ? "empty" : text);  // what is typed, as a screen reader echoes it
      });
  return line ? *line : std::string();
}

std::string ShownHostText(const std::string& text) { return dos::Utf8ToCp437(dos::ShownName(text)); }

std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string rest = text.substr(start, end - start);
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    if (rest.empty()) lines.emplace_back();
    while (!rest.empty()) {
      std::size_t cut = rest.size() <= width ? rest.size() : rest.rfind(' ', width);
      if (cut == std::string::npos || cut == 0) cut = width;         // one word longer than a line
      const std::size_t last = rest.find_last_not_of(' ', cut - 1);  // the blanks at a break go
      lines.push_back(rest.substr(0, last == std::string::npos ? 0 : last + 1));
      rest.erase(0, cut);
      const std::size_t next = rest.find_first_not_of(' ');
      rest.erase(0, next == std::string::npos ? rest.size() : next);
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace zv::launcher
