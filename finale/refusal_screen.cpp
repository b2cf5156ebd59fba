/*
 * Clears the screen to light grey and prints a fixed table of lines on it, each in its own colour.
 * It reads no game state and waits for no key, so the caller goes on at once.
 */
#include "finale/refusal_screen.h"

#include <string_view>

#include "platform/machine.h"

namespace zv {
namespace {

using dos::kBlack;
using dos::kBlue;
using dos::kLightGrey;
using dos::kLightRed;

// The background is the same for each line, so only the foreground is kept here.
struct RefusalLine {
  int foreground;
  std::string_view text;
};

// Rows 1 to 19, top down.
constexpr RefusalLine kRefusalLines[] = {
    {kLightRed, "Arrgh.... tried to get to the end right away!!!!!!!!?"},
    {kLightRed, "I ought to reset all your save files"},
    {kLightRed, "and I can... here's the code:"},
    {kLightRed, ""},
    {kBlue, "For t = 1 to 3"},
    {kBlue, "If t = 1 then open `File-A' for output as #1"},
    {kBlue, "If t = 2 then open `File-B' for output as #1"},
    {kBlue, "If t = 3 then open `File-C' for output as #1"},
    {kBlue, "Print #1, `Empty Slot'"},
    {kBlue, "Print #1, 1"},
    {kBlue, "Print #1, 0"},
    {kBlue, "Print #1, 1"},
    {kBlue, "Print #1, 1"},
    {kBlue, "Print #1, 1"},
    {kBlue, "Print #1, 1"},
    {kBlue, "Close"},
    {kBlue, "Next"},
    {kBlue, ""},
    {kLightRed, "             Next time, run ZORB.EXE!!!!!!"},
};

}  // namespace

void ShowRefusalScreen() {
  dos::TextScreen& screen = dos::M().screen;
  // The background is chosen before the clear, so that the whole screen takes it and not just the
  // printed lines.
  screen.Color(kLightRed, kLightGrey);
  screen.Cls();
  for (const RefusalLine& line : kRefusalLines) {
    screen.Color(line.foreground, kLightGrey);
    screen.PrintLine(line.text);
  }
  // Later text comes out light grey on black.
  screen.Color(kLightGrey, kBlack);
}

}  // namespace zv
