#pragma once
// The card's picture as the window shows it at the monitor's 4:3: blown up by a whole factor
// with sharp pixels, then stretched smoothly (bilinear, pixel centres as a graphics card takes
// them) to the shown size, so the glyphs stay crisp and no row of pixels comes out thicker than
// its neighbours. Each shown pixel depends on at most four picture pixels, so a changed cell is
// drawn again alone, in the box of shown pixels it reaches (fixed for a size), exactly as a
// whole redraw would draw it.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/vga/text_picture.h"

namespace dos {

// The largest whole factor the picture is blown up by before the stretch.
constexpr int kMaxScaleFactor = 8;

class StretchedPicture {
 public:
  struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
  };

  // The shown size; everything is to be drawn again afterwards.
  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  int factor() const { return factor_; }

  // Draws again every shown pixel that the picture's pixels in `changed` reach; returns them.
  Rect Redraw(const TextPicture& picture, const Rect& changed);
  Rect RedrawAll(const TextPicture& picture) {
    return Redraw(picture, Rect{0, 0, TextPicture::kWidth, TextPicture::kHeight});
  }
  // The same for the cell at `row`, `col` (from 1): its box of shown pixels.
  Rect RedrawCell(const TextPicture& picture, int row, int col);
  // The same drawn into other pixels of the shown size (a window's texture), rows
  // `pitchBytes` apart, rather than this picture's own.
  Rect RedrawAll(const TextPicture& picture, std::uint32_t* pixels, int pitchBytes);
  Rect RedrawCell(const TextPicture& picture, int row, int col, std::uint32_t* pixels, int pitchBytes);
  // The shown pixels the cell reaches (those of its neighbours' boxes at its edges too).
  Rect CellBox(int row, int col) const;

  // A pixel's three colours in the 16-bit lanes of one word (stretched_picture.cpp).
  using Lanes = std::uint64_t;

  // 0xAARRGGBB (A always 255), rows top to bottom.
  const std::uint32_t* Row(int y) const { return &pixels_[static_cast<std::size_t>(y) * width_]; }
  int PitchBytes() const { return width_ * 4; }
  std::uint32_t At(int x, int y) const { return Row(y)[x] & 0xFFFFFF; }

 private:
  // Where a shown pixel takes its colour along one axis: two picture pixels and the weight of
  // the second, out of 256.
  struct Tap {
    int first;
    int second;
    int weight;
  };
  static std::vector<Tap> Taps(int shown, int picture, int factor);
  // The shown pixels whose taps reach picture pixels `from` to `from + count - 1` (taps only grow):
  // [begin, end), empty when none.
  static std::pair<int, int> Reach(const std::vector<Tap>& taps, int from, int count);
  // Where Draw puts its pixels: rows `pitch` pixels apart.
  struct Target {
    std::uint32_t* pixels;
    std::size_t pitch;
  };
  Target Own() { return {pixels_.data(), static_cast<std::size_t>(width_)}; }
  void Draw(const TextPicture& picture, const Rect& box, const Target& target);

  int width_ = 0;
  int height_ = 0;
  int factor_ = 1;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  std::vector<std::pair<int, int>> cellColumns_;  // by cell column: its shown columns [begin, end)
  std::vector<std::pair<int, int>> cellRows_;     // by cell row: its shown rows
  std::vector<std::uint32_t> pixels_;
  std::vector<Lanes> across_;  // Draw's picture rows stretched across (kept for the next Draw)
  std::vector<int> same_;      // by those rows: the first of the rows above that it repeats
};

}  // namespace dos
