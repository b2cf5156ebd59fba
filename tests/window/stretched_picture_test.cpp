// The picture at 4:3: the sharp blow-up itself at a whole factor, flat colours kept flat, the
// very pixels the stretch has always given (each colour mixed on its own, row span by row
// span), in its own pixels or a window's texture, and changed cells drawn again alone exactly
// as a whole redraw draws them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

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

// Fills all 2000 cells. The foreground stays below 16, so no cell blinks. The colours repeat after
// 128 cells and the codes after 256, so a code comes with the same pair each time: 65 has
// foreground 1 on background 4.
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
      // Whole-number division maps a block of factor by factor pixels to one source pixel: at
      // factor 3, x = 3, 4 and 5 must all show source pixel 1.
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
  // 1000 is no whole multiple of the 80 * 9 = 720 source pixels, so pixels here can fall across
  // two source pixels; mixing equal colours must not shift them by rounding.
  stretched.Resize(1000, 750);
  stretched.RedrawAll(picture);
  // A sample of every seventh pixel each way, 143 by 108 of them.
  for (int y = 0; y < stretched.height(); y += 7) {
    for (int x = 0; x < stretched.width(); x += 7) ASSERT_EQ(stretched.At(x, y), kVgaPalette[3]) << x << "," << y;
  }
}

// Pixels of a window's texture: rows wider than the picture shown in them, as SDL's are.
struct TexturePixels {
  TexturePixels(int width, int height) : width(width), height(height), pixels(Index(0, height), 0xDEADBEEF) {}
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * pitch() + static_cast<std::size_t>(x); }
  std::size_t pitch() const { return static_cast<std::size_t>(width) + 13; }
  int pitchBytes() const { return static_cast<int>(pitch() * sizeof(std::uint32_t)); }
  std::uint32_t* data() { return pixels.data(); }
  std::uint32_t At(int x, int y) const { return pixels[Index(x, y)]; }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

// Pixels as a hash (FNV-1a over the bytes of each 0xAARRGGBB, row after row).
template <typename PixelAt>
std::uint64_t PixelHash(int width, int height, PixelAt at) {
  std::uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = at(x, y);
      for (int byte = 0; byte < 4; ++byte) {
        hash ^= (pixel >> (8 * byte)) & 0xFF;
        hash *= 1099511628211ull;
      }
    }
  }
  return hash;
}
std::uint64_t PixelHash(const StretchedPicture& stretched) {
  return PixelHash(stretched.width(), stretched.height(), [&](int x, int y) { return stretched.Row(y)[x]; });
}

struct KnownStretch {
  int width;
  int height;
  std::uint64_t hash;  // of the stretch as it was first drawn, each colour mixed on its own
};
class StretchedPixels : public ::testing::TestWithParam<KnownStretch> {};

TextPicture EveryGlyphAndColourBlinkingToo() {
  TextScreen screen;
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    screen.Color(i % 32, (i / 16) % 8);  // blinking ones too, shown
    screen.Print(std::string(1, static_cast<char>(i % 256)));
  }
  TextPicture picture;
  DrawScreen(picture, Font(), screen, true);
  return picture;
}

TEST_P(StretchedPixels, AreTheSameAsEverToThePixel) {
  const TextPicture picture = EveryGlyphAndColourBlinkingToo();
  StretchedPicture stretched;
  stretched.Resize(GetParam().width, GetParam().height);
  stretched.RedrawAll(picture);
  EXPECT_EQ(PixelHash(stretched), GetParam().hash);
}

// The window's software renderer has the stretch drawn straight into its texture.
TEST_P(StretchedPixels, DrawnIntoATextureAreTheSameAsEver) {
  const TextPicture picture = EveryGlyphAndColourBlinkingToo();
  StretchedPicture stretched;
  stretched.Resize(GetParam().width, GetParam().height);
  TexturePixels texture(GetParam().width, GetParam().height);
  stretched.RedrawAll(picture, texture.data(), texture.pitchBytes());
  EXPECT_EQ(PixelHash(texture.width, texture.height, [&](int x, int y) { return texture.At(x, y); }), GetParam().hash);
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
void PrintTo(const ShownSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }
class StretchedRedraw : public ::testing::TestWithParam<ShownSize> {};

TEST_P(StretchedRedraw, OfChangedCellsEqualsAWholeRedraw) {
  TextScreen screen = EveryGlyphAndColour();
  TextPicture picture;
  DrawScreen(picture, Font(), screen, true);
  StretchedPicture partly;
  partly.Resize(GetParam().width, GetParam().height);
  partly.RedrawAll(picture);
  TexturePixels texture(GetParam().width, GetParam().height);
  partly.RedrawAll(picture, texture.data(), texture.pitchBytes());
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
    EXPECT_EQ(partly.RedrawCell(picture, row, col, texture.data(), texture.pitchBytes()).w, partly.CellBox(row, col).w);
  }
  StretchedPicture whole;
  whole.Resize(GetParam().width, GetParam().height);
  whole.RedrawAll(picture);
  int wrong = 0, wrongInTexture = 0;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      wrong += partly.At(x, y) != whole.At(x, y);
      wrongInTexture += texture.At(x, y) != whole.Row(y)[x];
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(wrongInTexture, 0);
  // Nothing drawn beyond the picture's width in the texture's rows.
  EXPECT_EQ(texture.pixels[texture.Index(whole.width(), whole.height() / 2)], 0xDEADBEEFu);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchedRedraw,
                         ::testing::Values(ShownSize{720, 540}, ShownSize{960, 720}, ShownSize{640, 480},
                                           ShownSize{1440, 1080}, ShownSize{1066, 799}, ShownSize{101, 77}),
                         [](const auto& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace dos
