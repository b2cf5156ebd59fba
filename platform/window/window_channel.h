#pragma once
// What a lent window and the program it is lent to say to each other: the launcher makes a
// socket pair (SOCK_SEQPACKET, one message a packet; no name, so no other process can reach
// it) and hands one end to the program (ZORB_WINDOW_FD).
//   program -> window: its screen, as the cells changed since its last message, and the cursor
//   window -> program: the player's input (WindowInput), one a packet
// Every message is read as untrusted bytes: one that does not parse is dropped whole.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen/text_screen.h"
#include "platform/window/window_input.h"

namespace dos {


using ScreenCells = std::array<ScreenCell, kScreenRows * kScreenCols>;
ScreenCells CellsOf(const TextScreen& screen);

// The message that brings a window showing `shown` (with the cursor at `shownCursor`, row and
// column) to `screen`; every cell when `shown` is null. Empty when nothing changed.
struct ScreenCursor {
  int row = 0;
  int col = 0;
  bool operator==(const ScreenCursor&) const = default;
};
std::string ScreenMessage(const TextScreen& screen, const ScreenCells* shown, ScreenCursor shownCursor);
// Writes a screen message into `mirror`; false (and nothing written) when it is not one.
bool ApplyScreenMessage(std::string_view message, TextScreen& mirror);

std::string InputMessage(const WindowInput& input);
std::optional<WindowInput> ReadInputMessage(std::string_view message);

// Sending never blocks and never raises SIGPIPE.
enum class Sent { kDone, kFull, kGone };
Sent SendMessage(int channel, std::string_view message);
// One message, or nothing when none is waiting (or, with `wait`, none came before the other
// end closed); `gone` is set once the other end has closed.
std::optional<std::string> ReceiveMessage(int channel, bool& gone, bool wait = false);

}  // namespace dos
