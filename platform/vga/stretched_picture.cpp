#include "platform/vga/stretched_picture.h"

#include <algorithm>
#include <cstring>

namespace dos {
namespace {

constexpr int kWeightOne = 256;

// A pixel's three colours, red lowest, each in a 16-bit lane of its own, so that one
// multiplication mixes all three, (a x (256 - weight) + b x weight + 128) / 256 in each lane,
// rounded as one colour alone is: a lane never holds more than 255 x 256 + 128.
using Lanes = StretchedPicture::Lanes;
constexpr Lanes kLaneMask = 0x000000FF00FF00FFull;
constexpr Lanes kHalfInEachLane = 0x0000008000800080ull;

// Mixing as above, two pixels at a time, in the compiler's vectors (SIMD where the machine has
// it): a weighted sum of two lanes never passes 16 bits.
using TwoPixels = std::uint16_t __attribute__((vector_size(16)));
using TwoWords = std::uint64_t __attribute__((vector_size(16)));
using TwoPacked = std::uint32_t __attribute__((vector_size(8)));
constexpr std::size_t kTwo = 2;

// The few bytes of a box's row compared in place, a pixel at a time: a call to the library
// costs more than the work at this length.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < count; i += 4) {
    std::uint32_t x, y;
    std::memcpy(&x, a + i, 4);
    std::memcpy(&y, b + i, 4);
    differ |= x ^ y;
  }
  return differ == 0;
}
Lanes LanesOf(const std::uint8_t* rgba) { return Lanes{rgba[0]} | Lanes{rgba[1]} << 16 | Lanes{rgba[2]} << 32; }

Lanes Mix(Lanes a, Lanes b, int weight) {
  return ((a * static_cast<Lanes>(kWeightOne - weight) + b * static_cast<Lanes>(weight) + kHalfInEachLane) >> 8) & kLaneMask;
}

std::uint32_t Packed(Lanes lanes) {
  return 0xFF000000u | static_cast<std::uint32_t>((lanes & 0xFF) << 16 | (lanes >> 8 & 0xFF00) | (lanes >> 32 & 0xFF));
}

void StoreTwo(const TwoPixels& lanes, std::uint32_t* out) {
  TwoWords w;
  std::memcpy(&w, &lanes, sizeof w);
  const TwoWords rgb = (w & 0xFF) << 16 | (w >> 8 & 0xFF00) | (w >> 32 & 0xFF);
  const TwoPacked packed = __builtin_convertvector(rgb, TwoPacked) | 0xFF000000u;
  std::memcpy(out, &packed, sizeof packed);
}

// `count` pixels of a row of lanes, packed into `out`.
void PackRow(const Lanes* row, std::uint32_t* out, std::size_t count) {
  std::size_t i = 0;
  for (; i + kTwo <= count; i += kTwo) {
    TwoPixels lanes;
    std::memcpy(&lanes, row + i, sizeof lanes);
    StoreTwo(lanes, out + i);
  }
  if (i < count) out[i] = Packed(row[i]);
}

// Row `top` mixed with `bottom` by `weight`, packed into `out`: `count` pixels.
void MixRows(const Lanes* top, const Lanes* bottom, int weight, std::uint32_t* out, std::size_t count) {
  const auto keep = static_cast<std::uint16_t>(kWeightOne - weight), take = static_cast<std::uint16_t>(weight);
  std::size_t i = 0;
  for (; i + kTwo <= count; i += kTwo) {
    TwoPixels a, b;
    std::memcpy(&a, top + i, sizeof a);
    std::memcpy(&b, bottom + i, sizeof b);
    StoreTwo((a * keep + b * take + static_cast<std::uint16_t>(kWeightOne / 2)) >> 8, out + i);
  }
  if (i < count) out[i] = Packed(Mix(top[i], bottom[i], weight));
}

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
    Tap tap{static_cast<int>(first / factor), static_cast<int>(second / factor), weight};
    // Either way the shown pixel is the first one's colour exactly: (a x 256 + 128) / 256.
    // Otherwise the second is the picture pixel after the first.
    if (tap.first == tap.second || tap.weight == 0) tap = Tap{tap.first, tap.first, 0};
    taps[static_cast<std::size_t>(i)] = tap;
  }
  return taps;
}

std::pair<int, int> StretchedPicture::Reach(const std::vector<Tap>& taps, int from, int count) {
  auto reaches = [&](const Tap& tap) {
    return (tap.first >= from && tap.first < from + count) || (tap.second >= from && tap.second < from + count);
  };
  const int size = static_cast<int>(taps.size());
  int begin = 0;
  while (begin < size && !reaches(taps[static_cast<std::size_t>(begin)])) ++begin;
  int end = begin;
  while (end < size && reaches(taps[static_cast<std::size_t>(end)])) ++end;
  return {begin, end};
}

void StretchedPicture::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  factor_ = std::clamp((height_ + TextPicture::kHeight - 1) / TextPicture::kHeight, 1, kMaxScaleFactor);
  columns_ = Taps(width_, TextPicture::kWidth, factor_);
  rows_ = Taps(height_, TextPicture::kHeight, factor_);
  cellColumns_.clear();
  for (int col = 0; col < kScreenCols; ++col) cellColumns_.push_back(Reach(columns_, col * kCellWidthPixels, kCellWidthPixels));
  cellRows_.clear();
  for (int row = 0; row < kScreenRows; ++row) cellRows_.push_back(Reach(rows_, row * kCellHeightPixels, kCellHeightPixels));
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
}

StretchedPicture::Rect StretchedPicture::CellBox(int row, int col) const {
  const auto [x0, x1] = cellColumns_[static_cast<std::size_t>(col - 1)];
  const auto [y0, y1] = cellRows_[static_cast<std::size_t>(row - 1)];
  if (x0 == x1 || y0 == y1) return Rect{};
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

StretchedPicture::Rect StretchedPicture::RedrawCell(const TextPicture& picture, int row, int col) {
  const Rect box = CellBox(row, col);
  Draw(picture, box, Own());
  return box;
}

StretchedPicture::Rect StretchedPicture::RedrawCell(const TextPicture& picture, int row, int col, std::uint32_t* pixels,
                                                    int pitchBytes) {
  const Rect box = CellBox(row, col);
  Draw(picture, box, {pixels, static_cast<std::size_t>(pitchBytes) / sizeof *pixels});
  return box;
}

StretchedPicture::Rect StretchedPicture::RedrawAll(const TextPicture& picture, std::uint32_t* pixels, int pitchBytes) {
  const Rect box{0, 0, width_, height_};
  Draw(picture, box, {pixels, static_cast<std::size_t>(pitchBytes) / sizeof *pixels});
  return box;
}

StretchedPicture::Rect StretchedPicture::Redraw(const TextPicture& picture, const Rect& changed) {
  const auto [x0, x1] = Reach(columns_, changed.x, changed.w);
  const auto [y0, y1] = Reach(rows_, changed.y, changed.h);
  if (x0 == x1 || y0 == y1) return Rect{};
  const Rect box{x0, y0, x1 - x0, y1 - y0};
  Draw(picture, box, Own());
  return box;
}

void StretchedPicture::Draw(const TextPicture& picture, const Rect& box, const Target& target) {
  if (box.w <= 0 || box.h <= 0) return;
  const auto width = static_cast<std::size_t>(box.w);
  int top = TextPicture::kHeight, bottom = 0;
  for (int y = box.y; y < box.y + box.h; ++y) {
    top = std::min(top, rows_[static_cast<std::size_t>(y)].first);
    bottom = std::max(bottom, rows_[static_cast<std::size_t>(y)].second);
  }
  const int left = columns_[static_cast<std::size_t>(box.x)].first;
  const int right = columns_[static_cast<std::size_t>(box.x + box.w - 1)].second;
  const auto span = static_cast<std::size_t>(right - left + 1) * 4;
  // Each picture row the box takes, stretched across once; a row of text is often the one
  // above it again (blank lines, strokes), and then so is its stretch: `same` names the first
  // of such a run.
  across_.resize(static_cast<std::size_t>(bottom - top + 1) * width);
  same_.resize(static_cast<std::size_t>(bottom - top + 1));
  const std::uint8_t* before = nullptr;
  for (int row = top; row <= bottom; ++row) {
    const auto at = static_cast<std::size_t>(row - top);
    const std::uint8_t* line = picture.rgba.data() + static_cast<std::size_t>(row) * TextPicture::kPitchBytes;
    Lanes* out = &across_[at * width];
    if (before != nullptr && SameBytes(before + left * 4, line + left * 4, span)) {
      same_[at] = same_[at - 1];
      std::memcpy(out, out - width, width * sizeof *out);
    } else {
      same_[at] = row;
      for (int x = box.x; x < box.x + box.w; ++x) {
        const Tap& col = columns_[static_cast<std::size_t>(x)];
        const Lanes a = LanesOf(line + col.first * 4);
        *out++ = col.weight == 0 ? a : Mix(a, LanesOf(line + col.second * 4), col.weight);
      }
    }
    before = line;
  }
  // Then each shown row: two of those mixed down, or one alone, or the row above once more.
  int shownFirst = -1, shownSecond = -1, shownWeight = -1;
  for (int y = box.y; y < box.y + box.h; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    const int first = same_[static_cast<std::size_t>(row.first - top)];
    const int second = same_[static_cast<std::size_t>(row.second - top)];
    const int weight = first == second ? 0 : row.weight;
    std::uint32_t* out = target.pixels + static_cast<std::size_t>(y) * target.pitch + static_cast<std::size_t>(box.x);
    if (first == shownFirst && (weight == 0 ? shownWeight == 0 : second == shownSecond && weight == shownWeight)) {
      std::memcpy(out, out - target.pitch, width * sizeof *out);
      continue;
    }
    shownFirst = first;
    shownSecond = second;
    shownWeight = weight;
    const Lanes* upper = &across_[static_cast<std::size_t>(first - top) * width];
    if (weight == 0) {
      PackRow(upper, out, width);
    } else {
      MixRows(upper, &across_[static_cast<std::size_t>(second - top) * width], weight, out, width);
    }
  }
}

}  // namespace dos
