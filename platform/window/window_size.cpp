#include "platform/window/window_size.h"

#include "platform/window/text_picture.h"

namespace dos {
namespace {

// The largest whole scale tried; beyond it the picture only blurs.
constexpr int kMaxScale = 8;
// The window's title bar and frame come on top of its inside.
constexpr int kFrameAllowance = 48;

WindowSize AtScale(int scale, bool squarePixels) {
  if (squarePixels) return {kPictureWidthPixels * scale, kPictureHeightPixels * scale};
  // The monitor showed the 720x400 picture at 4:3: each picture row on `scale` window rows.
  // At the smallest, the picture's 720 columns are kept whole (720x540).
  if (scale == 1) return {kPictureWidthPixels, kPictureWidthPixels * 3 / 4};
  return {kPictureHeightPixels * scale * 4 / 3, kPictureHeightPixels * scale};
}

}  // namespace

WindowSize FirstWindowSize(WindowSize usable, bool squarePixels) {
  int scale = 1;
  if (usable.width > 0 && usable.height > 0) {
    while (scale < kMaxScale) {
      const WindowSize next = AtScale(scale + 1, squarePixels);
      if (next.width > usable.width || next.height > usable.height - kFrameAllowance) break;
      ++scale;
    }
  }
  return AtScale(scale, squarePixels);
}

}  // namespace dos
