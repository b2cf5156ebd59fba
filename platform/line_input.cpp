/*
 * Edits one line of text on the machine's screen, taking keys from PollKey, which also lets the
 * machine's clock run between them. Each accepted key changes the text, then the whole text is
 * redrawn from the spot where the prompt ended.
 */
#include "platform/line_input.h"

#include "platform/machine.h"

namespace dos {

std::optional<std::string> LineInput(Machine& machine, std::string_view prompt, EscapeKey esc, std::size_t maxLength,
                                     const std::function<void(const std::string&)>& changed) {
  TextScreen& screen = machine.screen;
  screen.Print(prompt);
  screen.Print("? ");
  const int startRow = screen.Row();
  const int startCol = screen.Col();
  std::string text;
  auto redraw = [&](std::size_t oldLength) {
    screen.Locate(startRow, startCol);
    screen.Print(text);
    // Blanks cover what a shorter text leaves behind: going from five characters to four prints
    // one space, then the cursor moves back to the end of the text.
    for (std::size_t i = text.size(); i < oldLength; ++i) screen.Print(" ");
    screen.Locate(startRow, startCol + static_cast<int>(text.size()));
  };
  for (;;) {
    std::string key = machine.PollKey();
    if (key.empty() || key[0] == '\0') continue;  // extended keys do nothing here
    if (key == kKeyEnter) break;
    std::size_t oldLength = text.size();
    if (key == kKeyEsc) {
      if (esc == EscapeKey::Cancels) return std::nullopt;
      text.clear();
    } else if (key == kKeyBackspace || key == "\x7f") {
      // 0x7F has to be caught here, as it would pass the test for typed characters below.
      if (!text.empty()) text.pop_back();
    } else if (static_cast<unsigned char>(key[0]) >= 0x20 && startCol + static_cast<int>(text.size()) < kScreenCols &&
               text.size() < maxLength) {
      text += key;
    } else {
      continue;
    }
    redraw(oldLength);
    if (changed) changed(text);
  }
  screen.PrintLine();
  return text;
}

}  // namespace dos
