// The bytes the terminal display sends for world 1 won by its key script, every screen shown
// at each wait as the real host shows it, read back through a terminal emulator on a pty.
// Counters, not times: bytes per frame for our stream, for the ideal (each changed cell's
// glyph, a cursor move where it does not follow the last cell, one colour sequence where the
// colour differs from the last), for curses' own updates (how the display worked before) and
// for a full curses repaint; and the ratios. The first screen (the level drawn whole onto a
// blank terminal) is counted apart from the steady play after it, with the cells each changed.
#include <benchmark/benchmark.h>
#include <curses.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "engine/runner/main_sequence.h"
#include "engine/state.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"
#include "platform/screen/cp437.h"
#include "platform/terminal/private/color_pairs.h"
#include "platform/terminal/private/vga_colors.h"
#include "platform/terminal/terminal_display.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "simulator/simulator.h"
#include "tests/terminal/pty_terminal.h"

namespace {

using dos::ScreenCell;
using dos::kScreenCols;
using dos::kScreenRows;
using Cells = std::array<ScreenCell, kScreenRows * kScreenCols>;

constexpr const char* kTermType = "xterm-256color";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Enough for a screen of 25 rows and 80 columns: a position or the gap between two columns never
// reaches three digits.
int Digits(int n) { return n >= 10 ? 2 : 1; }

// What one showing brings to the terminal: the ideal bytes and the cells changed.
struct IdealFrame {
  long bytes = 0;
  long cells = 0;
};

// The ideal bytes for bringing `shown` to `screen`, and `shown` brought up to date.
class Ideal {
 public:
  IdealFrame Frame(const dos::TextScreen& screen) {
    long bytes = 0, cells = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        const ScreenCell cell = screen.At(row, col);
        ScreenCell& was = shown_[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)];
        if (started_ && cell == was) continue;
        was = cell;
        ++cells;
        if (row != row_ || col != col_) bytes += row == row_ && col > col_ ? 3 + Digits(col - col_) : 4 + Digits(row) + Digits(col);
        const dos::terminal::CellLook look = dos::terminal::LookOf(cell.attr, dos::terminal::ColorDepth::Sixteen);
        const bool fg = !lookKnown_ || look.foreground != look_.foreground;
        const bool bg = !lookKnown_ || look.background != look_.background;
        const bool blink = !lookKnown_ || look.blink != look_.blink;
        if (fg || bg || blink) bytes += (fg && bg ? 8 : 5) + (look.blink ? 2 : 0);
        look_ = look;
        lookKnown_ = true;
        std::string glyph;
        dos::AppendUtf8(glyph, dos::Cp437ToUnicode(cell.ch));
        bytes += static_cast<long>(glyph.size());
        row_ = col == kScreenCols ? 0 : row;
        col_ = col + 1;
      }
    }
    started_ = true;
    return {bytes, cells};
  }

 private:
  Cells shown_{};
  bool started_ = false;
  int row_ = 0;
  int col_ = 0;
  dos::terminal::CellLook look_;
  bool lookKnown_ = false;
};

// Curses drawing the screen itself, cell by cell (the display's old way), into a file; `full`:
// every cell of every frame, repainted whole.
class CursesPresenter : public dos::Presenter {
 public:
  explicit CursesPresenter(bool full) : full_(full) {
    // Curses writes to a temporary file whose growth is the byte count; the null device gives it
    // an input that never has a key.
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    setenv("LINES", "25", 1);  // a file has no size of its own
    setenv("COLUMNS", "80", 1);
    screen_ = newterm(kTermType, out_, in_);
    raw();
    noecho();
    nonl();
    // Lets curses leave the cursor wherever drawing ends, so no bytes go on putting it back.
    leaveok(stdscr, TRUE);
    curs_set(0);
    start_color();
    // COLOR_PAIRS has its value only after start_color, which is why `pairs_` is an optional
    // filled here and not in the initialiser list.
    pairs_.emplace(COLOR_PAIRS);
    // Drops the bytes of curses' own start-up from the count, so the first frame is not charged
    // for them.
    Sent();
  }
  // The bytes written since the last call.
  long Sent() {
    const long size = lseek(fileno(out_), 0, SEEK_END);
    // `taken_` becomes the new size while the old one is subtracted: at 1200 and then 1500 bytes
    // the second call gives 300.
    return size - std::exchange(taken_, size);
  }
  ~CursesPresenter() override {
    // endwin still writes to `out_`, so the files are closed only after curses is done with them.
    endwin();
    delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
  }
  void Present(const dos::TextScreen& screen) override {
    bool drawn = false;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        const ScreenCell cell = screen.At(row, col);
        ScreenCell& was = shown_[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)];
        if (started_ && cell == was && !full_) continue;
        was = cell;
        Draw(row, col, cell);
        drawn = true;
      }
    }
    // An unchanged screen sends nothing, so the host does not count it as a frame. With `full_`
    // every cell is drawn and this return is never taken.
    if (!drawn && started_) return;
    started_ = true;
    // Without this, curses would compare the redrawn cells with what it last sent and write only
    // the differences, even though all were drawn.
    if (full_) redrawwin(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
  }

 private:
  void Draw(int row, int col, const ScreenCell& cell) {
    const auto look = dos::terminal::LookOf(cell.attr, dos::terminal::ColorDepth::Sixteen);
    const attr_t attributes = look.blink ? A_BLINK : A_NORMAL;
    wchar_t glyph[2] = {static_cast<wchar_t>(dos::Cp437ToUnicode(cell.ch)), L'\0'};
    // A glyph that is not one column wide would shift the rest of the row, so it becomes a space.
    // wcwidth goes by the locale, which must be set before drawing.
    if (wcwidth(glyph[0]) != 1) glyph[0] = L' ';
    cchar_t shape;
    setcchar(&shape, glyph, attributes, pairs_->PairFor(look), nullptr);
    mvwadd_wch(stdscr, row - 1, col - 1, &shape);
  }

  bool full_;
  std::FILE* out_;
  std::FILE* in_;
  SCREEN* screen_;
  std::optional<dos::terminal::ColorPairs> pairs_;
  Cells shown_{};
  bool started_ = false;
  long taken_ = 0;
};

// What a run of showings sent: the showings that sent anything, their bytes, the ideal's and
// the cells they changed.
struct Tally {
  long frames = 0;
  long bytes = 0;
  long ideal = 0;
  long cells = 0;
};

// Shows the screen at every wait, as the real host does, and counts what each showing sent:
// the first that sends anything (the first screen) apart from those after it.
class PresentingHost : public dos::VirtualHost {
 public:
  PresentingHost(dos::Presenter& presenter, std::function<long()> sent) : presenter_(presenter), sent_(std::move(sent)) {}
  void WaitUntil(dos::Cycles until) override {
    const IdealFrame ideal = ideal_.Frame(dos::M().screen);
    presenter_.Present(dos::M().screen);
    const long sent = sent_();
    Tally& tally = first.frames == 0 ? first : steady;
    tally.bytes += sent;
    tally.ideal += ideal.bytes;
    tally.cells += ideal.cells;
    tally.frames += sent > 0;
    VirtualHost::WaitUntil(until);
  }
  Tally first;
  Tally steady;

 private:
  dos::Presenter& presenter_;
  std::function<long()> sent_;
  Ideal ideal_;
};

class ScriptKeys : public dos::Observer {
 public:
  explicit ScriptKeys(std::map<long, std::vector<std::string>> keys) : keys_(std::move(keys)) {}
  void FrameDue(long frame) override {
    // Ends a run whose script does not finish the world: PlayWorld1 catches this and keeps 3 as
    // the status.
    if (frame >= 2000) throw dos::RunStopped{3};
  }
  void FrameStarted(long frame) override {
    auto keys = keys_.find(frame);
    if (keys == keys_.end()) return;
    for (const std::string& key : keys->second) dos::M().keys.Push(key);
  }

 private:
  std::map<long, std::vector<std::string>> keys_;
};

// Cells the emulator shows otherwise than the screen (glyph, colours, blink).
long WrongCells(const dos::TextScreen& screen, const zv::test::PtyTerminal& pty) {
  long wrong = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const ScreenCell cell = screen.At(row, col);
      const auto look = dos::terminal::LookOf(cell.attr, dos::terminal::ColorDepth::Sixteen);
      const zv::test::PtyTerminal::Cell shown = pty.At(row, col);
      std::string glyph;
      dos::AppendUtf8(glyph, dos::Cp437ToUnicode(cell.ch));
      // For codes 0 and 0xFF the glyph is not compared, but colours and blink still are.
      const bool blank = cell.ch == 0 || cell.ch == 0xFF;
      // A cell adds 1 at most, however many of its properties differ.
      wrong += (!blank && shown.text != glyph) || shown.foreground != look.foreground ||
               shown.background != look.background || shown.blink != look.blink;
    }
  }
  return wrong;
}

struct Run {
  Tally first;
  Tally steady;
  int status = -1;
  long bytes() const { return first.bytes + steady.bytes; }
  long ideal() const { return first.ideal + steady.ideal; }
  long frames() const { return first.frames + steady.frames; }
};

// World 1 won by its script with `presenter` on `pty`.
Run PlayWorld1(const std::filesystem::path& folder, dos::Presenter& presenter, std::function<long()> sent) {
  std::ofstream(folder / "TEMP.DAT", std::ios::binary) << " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n";
  Run run;
  PresentingHost host(presenter, std::move(sent));
  ScriptKeys keys(zv::ParseKeyScript(ReadAll(ZV_WORLD1_KEYS)));
  auto sound = dos::OpenVirtualSound(host, std::nullopt);
  dos::Machine& machine = dos::M();
  machine.screen = dos::TextScreen{};
  machine.keys = dos::KeyBuffer(256, 256);
  machine.folder = dos::GameFolder(folder);
  {
    dos::AttachedMachine attached(machine, host, sound->fm(), sound->speaker(), &keys);
    zv::game = zv::State{};
    try {
      run.status = zv::RunWorld("/ZVR");
    } catch (const dos::RunStopped& stop) {
      run.status = stop.exitStatus;
    }
  }
  machine.keys = dos::KeyBuffer{};
  run.first = host.first;
  run.steady = host.steady;
  return run;
}

void BM_TerminalBytesWorld1(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zv-bytes-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(ZV_DATA_DIR)) {
    if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                                            std::filesystem::copy_options::overwrite_existing);
  }
  std::setlocale(LC_CTYPE, "C.UTF-8");
  Run lean;
  Run curses;
  Run full;
  long wrongCells = 0;
  for (auto _ : state) {
    {
      zv::test::PtyTerminal pty;
      dos::TerminalDisplay display(pty.ProgramFd(), pty.ProgramFd(), kTermType);
      pty.Take();
      lean = PlayWorld1(folder, display, [&] {
        const long sent = static_cast<long>(pty.Take().size());
        if (sent > 0) wrongCells += WrongCells(dos::M().screen, pty);
        return sent;
      });
    }
    for (bool repaint : {false, true}) {
      CursesPresenter painter(repaint);
      (repaint ? full : curses) = PlayWorld1(folder, painter, [&] { return painter.Sent(); });
    }
  }
  std::filesystem::remove_all(folder);
  if (lean.status != 0) state.SkipWithError("world 1 was not won by its script");
  auto ratio = [](long a, long b) { return static_cast<double>(a) / static_cast<double>(b); };
  state.counters["frames"] = static_cast<double>(lean.frames());
  state.counters["cells_shown_wrong"] = static_cast<double>(wrongCells);  // must be 0
  state.counters["ideal_bytes_per_frame"] = ratio(lean.ideal(), lean.frames());
  state.counters["bytes_per_frame"] = ratio(lean.bytes(), lean.frames());
  state.counters["curses_update_bytes_per_frame"] = ratio(curses.bytes(), lean.frames());
  state.counters["full_repaint_bytes_per_frame"] = ratio(full.bytes(), lean.frames());
  state.counters["x_ideal"] = ratio(lean.bytes(), lean.ideal());
  state.counters["curses_update_x_ideal"] = ratio(curses.bytes(), lean.ideal());
  state.counters["x_full_repaint"] = ratio(lean.bytes(), full.bytes());
  // The first screen, the level drawn whole, apart from the steady play after it.
  state.counters["first_screen_cells"] = static_cast<double>(lean.first.cells);
  state.counters["first_screen_bytes"] = static_cast<double>(lean.first.bytes);
  state.counters["first_screen_x_ideal"] = ratio(lean.first.bytes, lean.first.ideal);
  state.counters["steady_frames"] = static_cast<double>(lean.steady.frames);
  state.counters["steady_cells_per_frame"] = ratio(lean.steady.cells, lean.steady.frames);
  state.counters["steady_bytes_per_frame"] = ratio(lean.steady.bytes, lean.steady.frames);
  state.counters["steady_bytes_per_cell"] = ratio(lean.steady.bytes, lean.steady.cells);
  state.counters["steady_x_ideal"] = ratio(lean.steady.bytes, lean.steady.ideal);
  state.counters["steady_curses_update_x_ideal"] = ratio(curses.steady.bytes, lean.steady.ideal);
}
BENCHMARK(BM_TerminalBytesWorld1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
