/*
 * Clears the screen in the title's colours and prints a table of indented rows from the top. The
 * five rows end above row 7, where ConfirmRemoval puts its prompt.
 */
#include <string>

#include "platform/machine.h"
#include "tools/remover/remover.h"

namespace zv {
namespace {

struct TitleRow {
  int leadingBlanks;
  std::string_view text;
};

constexpr TitleRow kTitleRows[] = {
    {19, "*** Zorbs Voyra Removal Utility ***"},
    {0, ""},
    {0, ""},
    {5, "ALERT: This will remove Zorbs Voyra from your hard drive <=("},
    {26, "(Press ESC to exit)"},
};

}  // namespace

void ShowRemoverTitle(dos::Machine& machine) {
  // Set before Cls so that the cleared screen takes the green background.
  machine.screen.Color(dos::kYellow, dos::kGreen);
  machine.screen.Cls();
  for (const TitleRow& row : kTitleRows) machine.screen.PrintLine(std::string(row.leadingBlanks, ' ') + std::string(row.text));
}

}  // namespace zv
