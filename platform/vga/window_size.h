#pragma once
// The window's first size: the largest whole scale of the picture's 400 rows that fits the
// desktop, shown at 4:3 (or with square pixels).
#include <optional>
#include <string>
#include <string_view>

namespace dos {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// `usable`: the desktop less its panels; 0x0 when unknown.
WindowSize FirstWindowSize(WindowSize usable, bool squarePixels);

// How the player left the window, so that the next one opens the same: ZORB_WINDOW,
// "WIDTHxHEIGHT" and " full" when it was full screen. A window on its way out sets it in its
// own environment (the launcher hands it on to the runners) and writes it to the file
// descriptor ZORB_WINDOW_REPORT_FD when there is one (a runner telling the launcher).
struct WindowState {
  WindowSize size;
  bool fullScreen = false;
};
std::string WindowStateText(const WindowState& state);
// Nothing for a text that is not one (or a size below the window's smallest).
std::optional<WindowState> ParseWindowState(std::string_view text);
void ReportWindowState(const WindowState& state);

}  // namespace dos
