// What the window and zorbsim --png-dir spend on pictures: drawing the whole 720x400 picture
// of a full screen, drawing one cell (what a frame of play mostly changes), and packing the
// picture as a PNG; and the window's 4:3 stretch (720x540 shown, blown up twice and stretched
// down), whole and for one changed cell; and a frame of the busiest screen (a level of star
// actors only, which take a colour of their own every frame: three in eight of the cells
// changed, scattered over every row) at the window's size on a 1280x1024 desktop, 1066x799,
// stretched again row span by row span (from each row's first changed cell to its last, as the
// window did) and cell by cell. Reported as time per call; a
// frame period is about 55 ms.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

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

// The busiest screen: a level of star actors only, each drawn in a colour of its own.
dos::TextScreen StarScreen() {
  dos::TextScreen screen;
  unsigned noise = 4321;
  for (int row = 2; row <= 22; ++row) {
    for (int col = 2; col <= 78; ++col) {
      noise = noise * 1103515245u + 12345u;
      screen.Color(static_cast<int>(noise >> 16) % 16, 0);
      screen.Locate(row, col);
      screen.Print("*");
    }
  }
  return screen;
}

// The cells a frame of the busiest screen changes: three in eight, scattered over every row.
std::vector<std::pair<int, int>> BusyFrameCells() {
  std::vector<std::pair<int, int>> cells;
  unsigned noise = 12345;
  for (int row = 2; row <= 22; ++row) {
    for (int col = 2; col <= 78; ++col) {
      noise = noise * 1103515245u + 12345u;
      if ((noise >> 16) % 8 < 3) cells.emplace_back(row, col);
    }
  }
  return cells;
}

// The busiest screen drawn and stretched whole at 1066x799, and the cells its frame changes.
struct BusyFrame {
  BusyFrame() {
    dos::DrawScreen(picture, Font(), StarScreen(), true);
    stretched.Resize(1066, 799);
    stretched.RedrawAll(picture);
  }
  dos::TextPicture picture;
  dos::StretchedPicture stretched;
  const std::vector<std::pair<int, int>> cells = BusyFrameCells();
};

void BM_StretchBusyFrameBySpans(benchmark::State& state) {
  BusyFrame frame;
  auto& [picture, stretched, cells] = frame;
  for (auto _ : state) {
    for (std::size_t i = 0; i < cells.size();) {
      const int row = cells[i].first, first = cells[i].second;
      int last = first;
      for (; i < cells.size() && cells[i].first == row; ++i) last = cells[i].second;
      benchmark::DoNotOptimize(stretched.Redraw(picture, {(first - 1) * dos::kCellWidthPixels, (row - 1) * dos::kCellHeightPixels,
                                                          (last - first + 1) * dos::kCellWidthPixels, dos::kCellHeightPixels}));
    }
  }
  state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_StretchBusyFrameBySpans)->Unit(benchmark::kMicrosecond);

void BM_StretchBusyFrameByCells(benchmark::State& state) {
  BusyFrame frame;
  auto& [picture, stretched, cells] = frame;
  for (auto _ : state) {
    for (const auto& [row, col] : cells) benchmark::DoNotOptimize(stretched.RedrawCell(picture, row, col));
  }
  state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_StretchBusyFrameByCells)->Unit(benchmark::kMicrosecond);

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
