// The picture at 4:3: the sharp blow-up itself at a whole factor, flat colours kept flat, the
// very pixels the stretch has always given (each colour mixed on its own, row span by row
// span), and changed cells drawn again alone exactly as a whole redraw draws them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/window/console_font.h"
#include "platform/window/stretched_picture.h"
#include "platform/window/text_picture.h"
#include "platform/window/vga_palette.h"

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

// The stretch's pixels as a hash (FNV-1a over the bytes of each 0xAARRGGBB, row after row).
std::uint64_t PixelHash(const StretchedPicture& stretched) {
  std::uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < stretched.height(); ++y) {
    for (int x = 0; x < stretched.width(); ++x) {
      const std::uint32_t pixel = stretched.Row(y)[x];
      for (int byte = 0; byte < 4; ++byte) {
        hash ^= (pixel >> (8 * byte)) & 0xFF;
        hash *= 1099511628211ull;
      }
    }
  }
  return hash;
}

struct KnownStretch {
  int width;
  int height;
  std::uint64_t hash;  // of the stretch as it was first drawn, each colour mixed on its own
};
class StretchedPixels : public ::testing::TestWithParam<KnownStretch> {};

TEST_P(StretchedPixels, AreTheSameAsEverToThePixel) {
  TextScreen screen;
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    screen.Color(i % 32, (i / 16) % 8);  // blinking ones too, shown
    screen.Print(std::string(1, static_cast<char>(i % 256)));
  }
  TextPicture picture;
  DrawScreen(picture, Font(), screen, true);
  StretchedPicture stretched;
  stretched.Resize(GetParam().width, GetParam().height);
  stretched.RedrawAll(picture);
  EXPECT_EQ(PixelHash(stretched), GetParam().hash);
}

// The window on a 1280x1024 desktop, the window's first 4:3, the page at full HD, and a size
// that stretches up from once.
INSTANTIATE_TEST_SUITE_P(Sizes, StretchedPixels,
                         ::testing::Values(KnownStretch{1066, 799, 0x2ad2e251b17310f5ull},
                                           KnownStretch{720, 540, 0x641b118316e1c2a7ull},
                                           KnownStretch{1440, 1080, 0x1571cdf45978774bull},
                                           KnownStretch{640, 480, 0x25482f457065da23ull}),
                         [](const auto& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

// Shown sizes: stretched down from twice, up from twice, up from once, and a full screen.
struct ShownSize {
  int width;
  int height;
};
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
    // Half of them as the page and the window draw a cell, half as a rectangle of the picture.
    const StretchedPicture::Rect drawn =
        i % 2 == 0 ? partly.RedrawCell(picture, row, col)
                   : partly.Redraw(picture, {(col - 1) * kCellWidthPixels, (row - 1) * kCellHeightPixels, kCellWidthPixels,
                                             kCellHeightPixels});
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
                                           ShownSize{1440, 1080}, ShownSize{1066, 799}, ShownSize{101, 77}),
                         [](const auto& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace dos
