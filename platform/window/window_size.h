#pragma once
// The window's first size: the largest whole scale of the picture's 400 rows that fits the
// desktop, shown at 4:3 (or with square pixels).
namespace dos {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// `usable`: the desktop less its panels; 0x0 when unknown.
WindowSize FirstWindowSize(WindowSize usable, bool squarePixels);

}  // namespace dos
