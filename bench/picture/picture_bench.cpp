// What the window and zorbsim --png-dir spend on pictures: drawing the whole 720x400 picture
// of a full screen, drawing one cell (what a frame of play mostly changes), and packing the
// picture as a PNG; and the window's 4:3 stretch (720x540 shown, blown up twice and stretched
// down), whole and for one changed cell. Reported as time per call; a frame period is about 55 ms.
#include <benchmark/benchmark.h>

#include "platform/vga/console_font.h"
#include "platform/vga/png_file.h"
#include "platform/vga/stretched_picture.h"
#include "platform/vga/text_picture.h"

namespace {

const dos::ConsoleFont& Font() {
  static const dos::ConsoleFont font = dos::ConsoleFont::LoadDefault();
  return font;
}

dos::TextScreen BusyScreen() {
  dos::TextScreen screen;
  for (int i = 0; i < dos::kScreenRows * dos::kScreenCols - 1; ++i) {
    screen.Color(i % 32, (i / 7) % 8);
    screen.Print(std::string(1, static_cast<char>(0x20 + i % 224)));
  }
  return screen;
}

void BM_WholePicture(benchmark::State& state) {
  const dos::TextScreen screen = BusyScreen();
  dos::TextPicture picture;
  for (auto _ : state) {
    dos::DrawScreen(picture, Font(), screen, true);
    benchmark::DoNotOptimize(picture.rgba.data());
  }
}
BENCHMARK(BM_WholePicture);

void BM_OneCell(benchmark::State& state) {
  dos::TextPicture picture;
  int col = 1;
  for (auto _ : state) {
    dos::DrawCell(picture, Font(), 12, col, dos::ScreenCell{0xDB, 0x1E}, true);
    col = col % dos::kScreenCols + 1;
    benchmark::DoNotOptimize(picture.rgba.data());
  }
}
BENCHMARK(BM_OneCell);

void BM_StretchWhole(benchmark::State& state) {
  dos::TextPicture picture;
  dos::DrawScreen(picture, Font(), BusyScreen(), true);
  dos::StretchedPicture stretched;
  stretched.Resize(720, 540);
  for (auto _ : state) benchmark::DoNotOptimize(stretched.RedrawAll(picture));
}
BENCHMARK(BM_StretchWhole);

void BM_StretchOneCell(benchmark::State& state) {
  dos::TextPicture picture;
  dos::DrawScreen(picture, Font(), BusyScreen(), true);
  dos::StretchedPicture stretched;
  stretched.Resize(720, 540);
  int col = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(stretched.Redraw(
        picture, {(col - 1) * dos::kCellWidthPixels, 11 * dos::kCellHeightPixels, dos::kCellWidthPixels,
                  dos::kCellHeightPixels}));
    col = col % dos::kScreenCols + 1;
  }
}
BENCHMARK(BM_StretchOneCell);

void BM_Png(benchmark::State& state) {
  dos::TextPicture picture;
  dos::DrawScreen(picture, Font(), BusyScreen(), true);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string png = dos::EncodePng(picture);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Png)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
