// The screen model as a terminal emulator sees it: colours, blinking, glyphs, and only the
// changed cells sent again.
#include <string>

#include "platform/screen/cp437.h"
#include "tests/terminal/terminal_fixture.h"

namespace zv::test {
namespace {

// The VGA colour numbers and the terminal's numbers for the same colours.
struct ColorName {
  int vga;
  const char* name;
  // Palette index of the dark half; on a terminal with sixteen colours the bright half is this
  // plus 8, so bright red is 1 + 8 = 9.
  int ansi;
};
// Indexed by the low three bits of a VGA colour, so entries must stay in `vga` order. The two
// numberings swap red and blue, the lowest and highest bits: 3 becomes 6, while 5 stays 5.
constexpr ColorName kColors[] = {
    {0, "black", 0}, {1, "blue", 4},    {2, "green", 2}, {3, "cyan", 6},
    {4, "red", 1},   {5, "magenta", 5}, {6, "brown", 3}, {7, "light grey", 7},
};

struct TerminalKind {
  const char* termType;
  bool sixteenColors;  // false: the bright half comes as bold
};
// GoogleTest finds this by argument-dependent lookup; without it, a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const TerminalKind& kind, std::ostream* out) { *out << kind.termType; }

// TerminalTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ColorTest : public TerminalTest, public ::testing::WithParamInterface<TerminalKind> {};

TEST_P(ColorTest, EveryForegroundAndBackgroundShowsInTheTerminalsNumbering) {
  Open(GetParam().termType);
  // Columns count from 1, so colour n stands in column n + 1, here and in the checks below.
  for (int fg = 0; fg < 16; ++fg) screen.Put(2, fg + 1, {'A', dos::Attribute(fg, 0)});
  for (int bg = 0; bg < 8; ++bg) screen.Put(3, bg + 1, {'#', dos::Attribute(15, bg)});
  Present();
  for (int fg = 0; fg < 16; ++fg) {
    // Masking drops the brightness bit: 12 gives entry 4, red, and `bright` carries the rest.
    const ColorName& color = kColors[fg & 7];
    const bool bright = fg >= 8;
    const PtyTerminal::Cell cell = pty.At(2, fg + 1);
    SCOPED_TRACE(std::string(bright ? "bright " : "") + color.name);
    EXPECT_EQ(cell.text, "A");
    if (GetParam().sixteenColors) {
      EXPECT_EQ(cell.foreground, color.ansi + (bright ? 8 : 0));
      EXPECT_FALSE(cell.bold);
    } else {
      // With eight colours the index stays in the dark half and bold alone tells bright from dark,
      // so both are checked.
      EXPECT_EQ(cell.foreground, color.ansi);
      EXPECT_EQ(cell.bold, bright);
    }
    EXPECT_EQ(cell.background, 0);
    EXPECT_FALSE(cell.blink);
  }
  for (int bg = 0; bg < 8; ++bg) {
    SCOPED_TRACE(std::string("background ") + kColors[bg].name);
    EXPECT_EQ(pty.At(3, bg + 1).background, kColors[bg].ansi);
  }
}

TEST_P(ColorTest, AttributeBitSevenBlinksTheForeground) {
  Open(GetParam().termType);
  screen.Put(5, 1, {0xDB, dos::Attribute(16 + 12, 1)});  // COLOR 28, 1: light red, blinking
  // The same cell without the 16 added, to show that the blinking comes from that bit and does not
  // spread to the neighbour.
  screen.Put(5, 2, {0xDB, dos::Attribute(12, 1)});
  Present();
  const PtyTerminal::Cell blinking = pty.At(5, 1);
  EXPECT_TRUE(blinking.blink);
  // Colour 12 is bright red: 1 + 8 = 9 where sixteen colours exist, otherwise 1 with bold.
  // Background 1 is blue, the terminal's 4.
  EXPECT_EQ(blinking.foreground, GetParam().sixteenColors ? 9 : 1);
  EXPECT_EQ(blinking.background, 4);
  EXPECT_FALSE(pty.At(5, 2).blink);
}

INSTANTIATE_TEST_SUITE_P(Terminals, ColorTest,
                         ::testing::Values(TerminalKind{"xterm-256color", true}, TerminalKind{"tmux-256color", true},
                                           TerminalKind{"xterm", false}, TerminalKind{"screen", false}),
                         [](const auto& caseInfo) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "xterm-256color" becomes "xterm_256color".
                           std::string name = caseInfo.param.termType;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

// Eight colours usually come with 64 pairs, pair 0 being the terminal's own: one of the 64
// foreground and background combinations cannot have a pair, and borrows one with its background.
TEST_F(TerminalTest, EightColorsWithSixtyFourPairsKeepEveryBackground) {
  Open("xterm");
  // One cell for each of the 64 combinations, background by row and foreground by column, all on
  // the screen at once so that they compete for the pairs.
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 8; ++fg) screen.Put(bg + 1, fg + 1, {'x', dos::Attribute(fg, bg)});
  }
  Present();
  // Counts the cells whose foreground is right too. A wrong background fails at once, but a single
  // wrong foreground is allowed, hence at least 63 of 64 below.
  int exact = 0;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 8; ++fg) {
      const PtyTerminal::Cell cell = pty.At(bg + 1, fg + 1);
      EXPECT_EQ(cell.background, kColors[bg].ansi) << "foreground " << fg << " on " << bg;
      if (cell.foreground == kColors[fg].ansi) ++exact;
    }
  }
  EXPECT_GE(exact, 63);
}

struct GlyphCase {
  std::uint8_t cp437;
  const char* shown;
};
// Must stay short enough for one row of 80 columns, since the test puts the whole table side by
// side on row 4.
constexpr GlyphCase kGlyphs[] = {
    {0xC9, "╔"}, {0xCD, "═"}, {0xBB, "╗"}, {0xBA, "║"}, {0xC8, "╚"}, {0xBC, "╝"}, {0xDA, "┌"}, {0xC4, "─"},
    {0xBF, "┐"}, {0xB3, "│"}, {0xC0, "└"}, {0xD9, "┘"}, {0xB0, "░"}, {0xB1, "▒"}, {0xB2, "▓"}, {0xDB, "█"},
    {0xDC, "▄"}, {0xDF, "▀"}, {0x01, "☺"}, {0x02, "☻"}, {0x03, "♥"}, {0x04, "♦"}, {0xA2, "ó"}, {0xE2, "Γ"},
    {0xF0, "≡"}, {0xF7, "≈"}, {0xAE, "«"}, {0xAF, "»"}, {'@', "@"},  {0x00, " "},  {0xFF, " "},
};

TEST_F(TerminalTest, Cp437CodesShowAsTheirGlyphs) {
  Open();
  int col = 1;
  for (const GlyphCase& glyph : kGlyphs) screen.Put(4, col++, {glyph.cp437, 0x0F});
  Present();
  col = 1;
  for (const GlyphCase& glyph : kGlyphs) {
    SCOPED_TRACE("CP437 code " + std::to_string(glyph.cp437));
    const std::string shown = pty.At(4, col++).text;
    // Which blank comes back for code 255 depends on how the display sends it, so either is
    // accepted.
    if (glyph.cp437 == 0xFF) {
      EXPECT_TRUE(shown == " " || shown == "\u00A0");  // the no-break space
    } else {
      EXPECT_EQ(shown, glyph.shown);
    }
  }
}

TEST_F(TerminalTest, EveryGlyphTakesExactlyOneColumn) {
  Open();
  // Fills rows of 80: code 80 starts row 2, and code 255 lands on row 4, column 16, which leaves
  // column 17 for the bar. A glyph of another width would disturb the cells after it.
  for (int code = 0; code < 256; ++code) screen.Put(1 + code / 80, 1 + code % 80, {static_cast<std::uint8_t>(code), 0x07});
  screen.Put(4, 17, {'|', 0x07});  // right after code 255: still in its own column
  Present();
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("CP437 code " + std::to_string(code));
    std::string expected;
    dos::AppendUtf8(expected, dos::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    const std::string shown = pty.At(1 + code / 80, 1 + code % 80).text;
    // At() gives a space for an empty cell, which need not equal the converted character, so these
    // two codes are left out of the comparison.
    if (code == 0 || code == 0xFF) continue;  // blanks of two kinds
    EXPECT_EQ(shown, expected);
  }
  EXPECT_EQ(pty.At(4, 17).text, "|");
}

TEST_F(TerminalTest, ASecondPresentSendsOnlyTheChangedCell) {
  Open();
  screen.Color(14, 1);
  screen.Cls();
  for (int row = 2; row <= 22; ++row) {
    screen.Locate(row, 1);
    screen.Print(std::string(78, '\xB2'));
  }
  const std::string first = Present();
  // Rows 2 to 22 are 21 rows of 78 glyphs. One byte for each is a loose lower bound, as this glyph
  // takes three in UTF-8; it shows that the first frame really was sent in full.
  EXPECT_GT(first.size(), 78u * 21u);

  // In the middle of a printed row, so that both neighbours hold a known glyph and would betray a
  // stray write.
  screen.Put(10, 40, {0x01, dos::Attribute(12, 1)});
  const std::string second = Present();
  // The cursor move, the colours, the glyph.
  EXPECT_LT(second.size(), 64u) << "sent " << ::testing::PrintToString(second);
  EXPECT_EQ(pty.At(10, 40).text, "☺");
  EXPECT_EQ(pty.At(10, 39).text, "▓");
  EXPECT_EQ(pty.At(10, 41).text, "▓");

  EXPECT_EQ(Present(), "") << "nothing changed, nothing sent";
  // What counts is the cell's content against what was last sent, not whether Put was called.
  screen.Put(10, 40, {0x01, dos::Attribute(12, 1)});
  EXPECT_EQ(Present(), "") << "a cell written again as it was is no change";
}

// Each control sequence starts with one ESC byte, so this counts moves and colour changes without
// depending on their exact spelling.
int EscapesIn(const std::string& bytes) {
  int count = 0;
  for (char c : bytes) count += c == '\x1b';
  return count;
}

// A frame changes a few cells: the bytes for them are their glyphs, a cursor move where a cell
// does not follow the last one, and a colour only where it differs from the last one sent;
// nothing is reset between frames.
TEST_F(TerminalTest, AFrameSendsGlyphsWithMovesAndColoursOnlyWhereNeeded) {
  Open();
  screen.Color(7, 0);
  screen.Cls();
  // Sends the cleared screen first, so the frames below hold nothing but their own changes.
  Present();

  screen.Put(10, 40, {0x01, dos::Attribute(12, 1)});
  std::string sent = Present();
  EXPECT_EQ(EscapesIn(sent), 2) << "one move, one colour for both halves: " << ::testing::PrintToString(sent);
  // The glyph is three bytes in UTF-8 and must be the last thing sent: no reset or cursor move may
  // follow it.
  EXPECT_EQ(sent.substr(sent.size() - 3), "☺");

  screen.Put(10, 41, {'A', dos::Attribute(12, 1)});
  EXPECT_EQ(Present(), "A") << "the next cell in the same colour: the glyph alone";

  screen.Put(10, 42, {'B', dos::Attribute(14, 1)});
  sent = Present();
  EXPECT_EQ(EscapesIn(sent), 1) << ::testing::PrintToString(sent);
  // Room for a five-byte colour sequence such as ESC[93m and the letter; sending the background
  // again would not fit.
  EXPECT_LE(sent.size(), 6u) << "only the foreground changes: " << ::testing::PrintToString(sent);

  // After B the cursor stands in column 43, so C is three columns further on in the same colour. D
  // keeps those colours too and adds only blinking.
  screen.Put(10, 46, {'C', dos::Attribute(14, 1)});
  screen.Put(12, 1, {'D', dos::Attribute(16 + 14, 1)});
  sent = Present();
  // 20 bytes in all: 4 for the step right, 1 for C, 8 and 6 for the move and the blinking, 1 for
  // D.
  EXPECT_LE(sent.size(), 4u + 1u + 8u + 6u + 1u) << "a step right, a move, a blinking colour: "
                                                  << ::testing::PrintToString(sent);

  const PtyTerminal::Cell a = pty.At(10, 41);
  EXPECT_EQ(a.text, "A");
  EXPECT_EQ(a.foreground, 9);
  EXPECT_EQ(a.background, 4);
  EXPECT_EQ(pty.At(10, 42).foreground, 11);
  EXPECT_EQ(pty.At(10, 43).text, " ");
  // Columns 43 to 45 must be passed by moving the cursor; spaces written there in the current
  // colour would turn them blue.
  EXPECT_EQ(pty.At(10, 43).background, 0) << "the cells stepped over keep their colour";
  EXPECT_EQ(pty.At(10, 46).text, "C");
  const PtyTerminal::Cell d = pty.At(12, 1);
  EXPECT_EQ(d.text, "D");
  EXPECT_TRUE(d.blink);
  EXPECT_EQ(d.foreground, 11);
  EXPECT_FALSE(pty.At(10, 46).blink);

  // Differs from D only in not blinking. Some terminals end blinking by resetting all attributes,
  // which loses the colours as well, so both are checked again below.
  screen.Put(12, 2, {'E', dos::Attribute(14, 1)});
  Present();
  EXPECT_FALSE(pty.At(12, 2).blink) << "blinking goes off again for the next cell";
  EXPECT_EQ(pty.At(12, 2).foreground, 11);
  EXPECT_EQ(pty.At(12, 2).background, 4);
}

// Terminals whose descriptions ask for delays ("$<5>" after each move on a VT100): the delays
// are never written out as text, on the way in, in a frame or on the way out.
class PaddedTerminalTest : public TerminalTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaddedTerminalTest, DelaysAskedForNeverShowAsText) {
  // Built here instead of through Open(), which does not return the start-up bytes; they belong in
  // `sent` for the final search.
  display = std::make_unique<dos::TerminalDisplay>(pty.ProgramFd(), pty.ProgramFd(), GetParam());
  std::string sent = pty.Take();
  screen.Color(7, 0);
  screen.Cls();
  screen.Locate(3, 10);
  screen.Print("Score: 100");
  screen.Color(15, 0);
  screen.Locate(12, 70);
  screen.Print("Time: 89");
  screen.Put(25, 1, {0xDB, 0x70});
  sent += Present();
  EXPECT_EQ(pty.Row(3), "         Score: 100");
  EXPECT_EQ(pty.Row(12), std::string(69, ' ') + "Time: 89");
  // "Score: " fills columns 10 to 16, so column 17 is the first digit and 100 becomes 900. This
  // frame needs a cursor move of its own, where a delay could slip in.
  screen.Put(3, 17, {'9', 0x07});
  sent += Present();
  EXPECT_EQ(pty.Row(3), "         Score: 900");
  for (int row = 1; row <= dos::kScreenRows; ++row) EXPECT_EQ(pty.Row(row).find("$<"), std::string::npos) << "row " << row;
  sent += Close();
  // `sent` holds everything from start-up to closing, so this also catches a delay that the
  // emulator did not leave visible on a row.
  EXPECT_EQ(sent.find("$<"), std::string::npos) << ::testing::PrintToString(sent);
}

INSTANTIATE_TEST_SUITE_P(Terminals, PaddedTerminalTest, ::testing::Values("vt100", "vt220"),
                         [](const auto& caseInfo) { return std::string(caseInfo.param); });

TEST_F(TerminalTest, TheGameScreenHidesTheCursorAndItsLastLinesStayAfterwards) {
  // Read before Open(), because the display changes the modes while it has the terminal.
  const termios before = pty.Modes();
  Open();
  screen.Cls();
  screen.PrintLine("  Please run ZORB.EXE!!!!!!");
  screen.Color(14, 0);
  screen.PrintLine("Yellow words");
  Present();
  EXPECT_TRUE(pty.OnAlternateScreen());
  EXPECT_FALSE(pty.CursorVisible());
  EXPECT_EQ(pty.Row(1), "  Please run ZORB.EXE!!!!!!");

  Close();
  EXPECT_FALSE(pty.OnAlternateScreen());
  EXPECT_TRUE(pty.CursorVisible());
  EXPECT_EQ(pty.Row(1), "  Please run ZORB.EXE!!!!!!");
  // Column 3 is the first letter after the two leading blanks; -1 means that no palette colour was
  // set.
  EXPECT_EQ(pty.At(1, 3).foreground, -1) << "light grey on black is written in the terminal's plain colours";
  EXPECT_EQ(pty.Row(2), "Yellow words");
  // Yellow is 14: brown's 3 plus 8. Unlike the plain line above, it keeps its black background as
  // an explicit colour.
  EXPECT_EQ(pty.At(2, 1).foreground, 11);
  EXPECT_EQ(pty.At(2, 1).background, 0);
  EXPECT_EQ(pty.Row(3), "");

  const termios after = pty.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST_F(TerminalTest, AnEmptyLastScreenLeavesNothingBehind) {
  Open();
  screen.Cls();
  Present();
  // A blank line left behind would look the same as an untouched row, so the bytes are searched
  // for line ends as well.
  EXPECT_EQ(Close().find("\r\n"), std::string::npos);
  EXPECT_EQ(pty.Row(1), "");
}

}  // namespace
}  // namespace zv::test
