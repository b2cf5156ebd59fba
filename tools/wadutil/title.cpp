/*
 * Clears the screen and prints the title from a table of indented rows. It has to run before
 * ChooseWadAction, which draws only its own two items, on rows 14 and 16 below these ten.
 */
#include "platform/machine.h"
#include "platform/screen/cp437.h"
#include "tools/wadutil/wadutil.h"

namespace zv {
namespace {

struct TitleRow {
  int leadingBlanks;
  const char* text;  // UTF-8, shown in code page 437
};

constexpr TitleRow kTitleRows[] = {
    {27, "***************************"},
    {27, "* Zorbs Voyra WAD Utility *"},
    {27, "***************************"},
    {39, "█"},
    {0, ""},
    {15, "You can make of a back up of all the levels"},
    {4, "or Restore the levels of a WAD (you have to know the name of the WAD)"},
    {12, "See the names of all your WADs in C:\\Backups"},
    {0, ""},
    {0, "...What do you want to do?"},
};

}  // namespace

void ShowWadutilTitle(dos::Machine& machine) {
  machine.screen.Color(kWadForeground, kWadBackground);
  machine.screen.Cls();
  for (const TitleRow& row : kTitleRows) {
    // Conversion turns the three UTF-8 bytes of the block character into one screen character, in
    // column 40 after its 39 blanks.
    machine.screen.PrintLine(std::string(row.leadingBlanks, ' ') + dos::Utf8ToCp437(row.text));
  }
}

}  // namespace zv
