// The picture at 4:3: the sharp blow-up itself at a whole factor, flat colours kept flat, and a
// few changed cells drawn again alone exactly as a whole redraw draws them.
#include <gtest/gtest.h>

#include <random>

#include "platform/vga/console_font.h"
#include "platform/vga/stretched_picture.h"
#include "platform/vga/text_picture.h"
#include "platform/vga/vga_palette.h"

namespace dos {
namespace {

const ConsoleFont& Font() {
  static const ConsoleFont font = ConsoleFont::LoadDefault();
  return font;
}

TextScreen EveryGlyphAndColour() {
  TextScreen screen;
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    screen.Color(i % 16, (i / 16) % 8);
    screen.Print(std::string(1, static_cast<char>(i % 256)));
  }
  return screen;
}

TEST(StretchedPicture, AtAWholeFactorIsTheSharpBlowUp) {
  TextPicture picture;
  DrawScreen(picture, Font(), EveryGlyphAndColour(), true);
  for (int factor : {1, 2, 3}) {
    StretchedPicture stretched;
    stretched.Resize(TextPicture::kWidth * factor, TextPicture::kHeight * factor);
    stretched.RedrawAll(picture);
    int wrong = 0;
    for (int y = 0; y < stretched.height(); ++y) {
      for (int x = 0; x < stretched.width(); ++x) wrong += stretched.At(x, y) != picture.At(x / factor, y / factor);
    }
    EXPECT_EQ(wrong, 0) << "factor " << factor;
  }
}

TEST(StretchedPicture, KeepsAFlatColourFlat) {
  TextScreen screen;
  screen.Color(7, 3);
  screen.Cls();
  TextPicture picture;
  DrawScreen(picture, Font(), screen, true);
  StretchedPicture stretched;
  stretched.Resize(1000, 750);
  stretched.RedrawAll(picture);
  for (int y = 0; y < stretched.height(); y += 7) {
    for (int x = 0; x < stretched.width(); x += 7) ASSERT_EQ(stretched.At(x, y), kVgaPalette[3]) << x << "," << y;
  }
}

// Shown sizes: stretched down from twice, up from twice, up from once, and a full screen.
struct ShownSize {
  int width;
  int height;
};
void PrintTo(const ShownSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }
class StretchedRedraw : public ::testing::TestWithParam<ShownSize> {};

TEST_P(StretchedRedraw, OfChangedCellsEqualsAWholeRedraw) {
  TextScreen screen = EveryGlyphAndColour();
  TextPicture picture;
  DrawScreen(picture, Font(), screen, true);
  StretchedPicture partly;
  partly.Resize(GetParam().width, GetParam().height);
  partly.RedrawAll(picture);
  std::mt19937 random(7);
  for (int i = 0; i < 40; ++i) {
    const int row = 1 + static_cast<int>(random() % kScreenRows);
    const int col = 1 + static_cast<int>(random() % kScreenCols);
    const ScreenCell cell{static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 128)};
    DrawCell(picture, Font(), row, col, cell, true);
    const StretchedPicture::Rect drawn = partly.Redraw(
        picture, {(col - 1) * kCellWidthPixels, (row - 1) * kCellHeightPixels, kCellWidthPixels, kCellHeightPixels});
    EXPECT_GT(drawn.w * drawn.h, 0);
  }
  StretchedPicture whole;
  whole.Resize(GetParam().width, GetParam().height);
  whole.RedrawAll(picture);
  int wrong = 0;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) wrong += partly.At(x, y) != whole.At(x, y);
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchedRedraw,
                         ::testing::Values(ShownSize{720, 540}, ShownSize{960, 720}, ShownSize{640, 480},
                                           ShownSize{1440, 1080}),
                         [](const auto& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace dos
