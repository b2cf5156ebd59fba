#include "platform/vga/stretched_picture.h"

#include <algorithm>

namespace dos {
namespace {

constexpr int kWeightOne = 256;

int Mix(int a, int b, int weight) { return (a * (kWeightOne - weight) + b * weight + kWeightOne / 2) >> 8; }

}  // namespace

std::vector<StretchedPicture::Tap> StretchedPicture::Taps(int shown, int picture, int factor) {
  // Shown pixel i has its centre at (i + 1/2) * scaled / shown in the blown-up picture, whose
  // pixel centres lie at j + 1/2: in whole numbers, twice over.
  const long long scaled = static_cast<long long>(picture) * factor;
  std::vector<Tap> taps(static_cast<std::size_t>(shown));
  for (int i = 0; i < shown; ++i) {
    const long long twice = (2LL * i + 1) * scaled - shown;  // (position - 1/2) * 2 * shown
    long long first = 0;
    int weight = 0;
    if (twice > 0) {
      const long long den = 2LL * shown;
      first = twice / den;
      weight = static_cast<int>(((twice % den) * kWeightOne + den / 2) / den);
    }
    const long long second = std::min(first + 1, scaled - 1);
    first = std::min(first, scaled - 1);
    taps[static_cast<std::size_t>(i)] = Tap{static_cast<int>(first / factor), static_cast<int>(second / factor), weight};
  }
  return taps;
}

void StretchedPicture::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  factor_ = std::clamp((height_ + TextPicture::kHeight - 1) / TextPicture::kHeight, 1, kMaxScaleFactor);
  columns_ = Taps(width_, TextPicture::kWidth, factor_);
  rows_ = Taps(height_, TextPicture::kHeight, factor_);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
}

StretchedPicture::Rect StretchedPicture::Redraw(const TextPicture& picture, const Rect& changed) {
  auto reaches = [](const Tap& tap, int from, int count) {
    return (tap.first >= from && tap.first < from + count) || (tap.second >= from && tap.second < from + count);
  };
  int x0 = 0;
  while (x0 < width_ && !reaches(columns_[static_cast<std::size_t>(x0)], changed.x, changed.w)) ++x0;
  int x1 = x0;
  while (x1 < width_ && reaches(columns_[static_cast<std::size_t>(x1)], changed.x, changed.w)) ++x1;
  int y0 = 0;
  while (y0 < height_ && !reaches(rows_[static_cast<std::size_t>(y0)], changed.y, changed.h)) ++y0;
  int y1 = y0;
  while (y1 < height_ && reaches(rows_[static_cast<std::size_t>(y1)], changed.y, changed.h)) ++y1;
  if (x0 == x1 || y0 == y1) return Rect{};
  const std::uint8_t* rgba = picture.rgba.data();
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    const std::uint8_t* top = rgba + static_cast<std::size_t>(row.first) * TextPicture::kPitchBytes;
    const std::uint8_t* bottom = rgba + static_cast<std::size_t>(row.second) * TextPicture::kPitchBytes;
    std::uint32_t* out = &pixels_[static_cast<std::size_t>(y) * width_];
    for (int x = x0; x < x1; ++x) {
      const Tap& col = columns_[static_cast<std::size_t>(x)];
      const std::uint8_t* a = top + col.first * 4;
      const std::uint8_t* b = top + col.second * 4;
      const std::uint8_t* c = bottom + col.first * 4;
      const std::uint8_t* d = bottom + col.second * 4;
      std::uint32_t pixel = 0xFF000000u;
      for (int channel = 0; channel < 3; ++channel) {
        const int upper = Mix(a[channel], b[channel], col.weight);
        const int lower = Mix(c[channel], d[channel], col.weight);
        pixel |= static_cast<std::uint32_t>(Mix(upper, lower, row.weight)) << (16 - 8 * channel);
      }
      out[x] = pixel;
    }
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace dos
