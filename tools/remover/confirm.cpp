/*
 * Asks the player before the game is deleted, each question waiting for its input. ConfirmRemoval
 * comes first because it places the cursor, and SayFarewell prints on from there.
 */
#include <string>

#include "platform/line_input.h"
#include "platform/machine.h"
#include "platform/text/ascii_upper.h"
#include "tools/remover/remover.h"

namespace zv {
namespace {

constexpr int kFirstPromptRow = 7;

void WaitForKey(dos::Machine& machine, std::string& key) {
  do {
    key = machine.PollKey();
  } while (key.empty());
}

}  // namespace

bool ConfirmRemoval(dos::Machine& machine) {
  for (;;) {
    // Set on each pass, so a refused answer is asked again on the same row.
    machine.screen.Locate(kFirstPromptRow, 1);
    std::optional<std::string> answer =
        dos::LineInput(machine, std::string(16, ' ') + "Do you still wish to get rid of it [Y/N]", dos::EscapeKey::Cancels);
    if (!answer) return false;
    // The whole line is compared: "y" passes as "Y", but "yes" becomes "YES" and asks again.
    std::string upper = dos::AsciiUpper(*answer);
    if (upper == "N") return false;
    if (upper == "Y") return true;
  }
}

bool SayFarewell(dos::Machine& machine) {
  machine.screen.PrintLine();
  machine.screen.PrintLine();
  dos::LineInput(machine, std::string(18, ' ') + "Are you REALLY, REALLY sure [Y/N]");  // not looked at
  machine.screen.PrintLine();
  machine.screen.PrintLine(std::string(15, ' ') + "Well 'hope you enjoyed it while it was there!");
  machine.screen.PrintLine(std::string(13, ' ') + "(Press a key to say `Outta Here' to Zorbs Voyra)");
  std::string key;
  WaitForKey(machine, key);
  // Esc is the last way out: RunRemover then only clears the screen.
  return key != dos::kKeyEsc;
}

}  // namespace zv
