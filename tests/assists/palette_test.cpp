// The palettes: every pair of colours the game relies on stands apart as the player each one
// is made for sees it (CIEDE2000 under a simulation of the deficiency), and as anyone else
// does; the high-contrast one further apart, with each glyph of play against its ground at a
// contrast ratio of 3 or more. The simulation and the difference are checked first against
// their published figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/vga_color.h"
#include "platform/vga/palettes.h"
#include "tests/support/case_name.h"
#include "tests/support/colour_vision.h"

namespace zv::test {
namespace {

using namespace dos;

// Sharma, Wu and Dalal's test data for CIEDE2000 (a few of their 34 pairs, the hard ones among them).
struct SharmaPair {
  Lab first, second;
  double difference;
};
const SharmaPair kSharma[] = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},  // hues on either side of 180 degrees
    {{50.0, -0.001, 2.49}, {50.0, 0.0011, -2.49}, 4.7461},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
    {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
    {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0},
};

TEST(ColourDifference, GivesSharmasFigures) {
  for (const SharmaPair& pair : kSharma) {
    EXPECT_NEAR(Ciede2000(pair.first, pair.second), pair.difference, 1e-4);
    EXPECT_NEAR(Ciede2000(pair.second, pair.first), pair.difference, 1e-4) << "either way round";
  }
}

TEST(ColourVision, GreysStayGreyAndRedAndGreenMeetWhereTheyShould) {
  for (Deficiency deficiency : {Deficiency::kProtanopia, Deficiency::kDeuteranopia, Deficiency::kTritanopia}) {
    for (std::uint32_t grey : {0x000000u, 0x555555u, 0xAAAAAAu, 0xFFFFFFu}) {
      EXPECT_LT(SeenDifference(grey, grey, Deficiency::kNone), 1e-9);
      const Lab seen = LabOf(SimulatedAs(Linear(grey), deficiency));
      EXPECT_NEAR(seen.a, 0, 0.5) << DeficiencyName(deficiency) << " " << std::hex << grey;
      EXPECT_NEAR(seen.b, 0, 0.5) << DeficiencyName(deficiency) << " " << std::hex << grey;
    }
  }
  // The classic confusions: an orange and a yellowish green for a red-green deficiency, a
  // cyan and a green for tritanopia; neither collapses for the other kind.
  EXPECT_GT(SeenDifference(0xC08020, 0x40A020, Deficiency::kNone), 30);
  EXPECT_LT(SeenDifference(0xC08020, 0x40A020, Deficiency::kDeuteranopia), 6);
  EXPECT_LT(SeenDifference(0xC08020, 0x40A020, Deficiency::kProtanopia), 6);
  EXPECT_GT(SeenDifference(0xC08020, 0x40A020, Deficiency::kTritanopia), 30);
  EXPECT_GT(SeenDifference(0x00A0A0, 0x40B040, Deficiency::kNone), 25);
  EXPECT_LT(SeenDifference(0x00A0A0, 0x40B040, Deficiency::kTritanopia), 6);
  EXPECT_GT(SeenDifference(0x00A0A0, 0x40B040, Deficiency::kDeuteranopia), 30);
}

TEST(ColourVision, ContrastRatiosAreWcags) {
  EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x000000), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
}

// A pair of colours the game relies on: a glyph against its ground, or two glyphs that only
// their colour tells apart.
struct Pair {
  int first, second;
  std::string what;
  bool glyphOnGround;  // held to the contrast ratio too (the playfield and the status line)
};

// The grounds the shipped worlds are played on: black, blue and magenta.
constexpr int kWorldGrounds[] = {kBlack, kBlue, kMagenta};

std::vector<Pair> PairsOfThePlay() {
  std::vector<Pair> pairs;
  for (int ground : kWorldGrounds) {
    const std::string on = " on ground " + std::to_string(ground);
    const Pair glyphs[] = {
        {kLightRed, ground, "a diamond, a walker, lava, a red spark" + on, true},
        {kWhite, ground, "the white enemy, a wall of blocks" + on, true},
        {kYellow, ground, "the yellow enemy, a yellow spark" + on, true},
        {kDarkGrey, ground, "the grey enemy" + on, true},
        {kCyan, ground, "the player" + on, true},
        {kLightBlue, ground, "a bomb" + on, true},
        {kLightGrey, ground, "a rope" + on, true},
        {kBrown, ground, "a ladder" + on, true},
        {kRed, ground, "lava's ground" + on, false},
    };
    pairs.insert(pairs.end(), std::begin(glyphs), std::end(glyphs));
  }
  const Pair rest[] = {
      {kLightRed, kRed, "the lava", true},
      {kCyan, kBlue, "the water", true},
      {kRed, kBlue, "lava's ground beside water's", false},
      {kLightRed, kCyan, "lava's waves beside water's", false},
      {kLightRed, kYellow, "the walker and the yellow enemy, one glyph", false},
      {kWhite, kDarkGrey, "the white enemy and the grey one, one glyph", false},
      {kCyan, kWhite, "the player and a wall of blocks, one glyph", false},
      {kRed, kWhite, "a full heart and an empty one", false},
      {kRed, kBlack, "the status line's full hearts", true},
      {kWhite, kBlack, "the status line's words and numbers", true},
      {kLightBlue, kBlack, "the status line's bomb", true},
      {kGreen, kBlack, "the green wall", true},
      {kYellow, kBlack, "the yellow wall", true},
      {kLightGrey, kBlack, "the grey wall", true},
      {kBlack, kLightGrey, "the arrows", true},
      {kYellow, kBlue, "the pause dialog", true},
      {kWhite, kBlue, "the pause dialog's choices", true},
      {kWhite, kGreen, "the tally's words", false},
      {kLightRed, kGreen, "the tally's diamonds", false},
      {kRed, kGreen, "the tally's full hearts", false},
      {kWhite, kRed, "an empty heart against a full one on the tally", false},
  };
  pairs.insert(pairs.end(), std::begin(rest), std::end(rest));
  return pairs;
}

struct PaletteCase {
  const char* name;  // the palette's
  Deficiency seenWith;
  double leastDifference;     // CIEDE2000, as the player it is made for sees it
  double leastForEveryone;    // CIEDE2000 with normal vision
  double leastContrastRatio;  // for a glyph of play on its ground; 0: not held to one
};
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }

const PaletteCase kPalettes[] = {
    {"vga", Deficiency::kNone, 20, 20, 0},
    {"deuteranopia", Deficiency::kDeuteranopia, 20, 20, 0},
    {"protanopia", Deficiency::kProtanopia, 20, 20, 0},
    {"tritanopia", Deficiency::kTritanopia, 20, 20, 0},
    {"contrast", Deficiency::kNone, 25, 25, 3.0},
};

class PaletteTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteTest, KeepsThePairsOfThePlayApart) {
  const PaletteCase& c = GetParam();
  const Palette& colours = PaletteNamed(c.name).colours;
  for (const Pair& pair : PairsOfThePlay()) {
    const std::uint32_t first = colours[static_cast<std::size_t>(pair.first)];
    const std::uint32_t second = colours[static_cast<std::size_t>(pair.second)];
    EXPECT_GE(SeenDifference(first, second, c.seenWith), c.leastDifference)
        << pair.what << " (colours " << pair.first << " and " << pair.second << ") under " << DeficiencyName(c.seenWith);
    EXPECT_GE(SeenDifference(first, second, Deficiency::kNone), c.leastForEveryone) << pair.what << " with normal vision";
    if (c.leastContrastRatio > 0 && pair.glyphOnGround) {
      EXPECT_GE(ContrastRatio(first, second), c.leastContrastRatio) << pair.what;
    }
  }
  EXPECT_EQ(colours[kBlack], 0x000000u) << "the ground of the menus and most worlds stays black";
  EXPECT_EQ(colours[kWhite], 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteTest, ::testing::ValuesIn(kPalettes), ByName());

// What the colour-blind palettes are for: VGA's own loses pairs of the play to each deficiency.
TEST(PaletteTest, VgaLosesPairsToEachDeficiency) {
  const Palette& vga = VgaPalette().colours;
  EXPECT_LT(SeenDifference(vga[kLightRed], vga[kGreen], Deficiency::kDeuteranopia), 10) << "the tally's diamonds";
  EXPECT_LT(SeenDifference(vga[kLightBlue], vga[kMagenta], Deficiency::kProtanopia), 20) << "a bomb in worlds 3 and 8";
  EXPECT_LT(SeenDifference(vga[kDarkGrey], vga[kBlue], Deficiency::kTritanopia), 20) << "the grey enemy on blue";
}

TEST(PaletteNames, AreTheVariablesAndOnlyThose) {
  std::vector<std::string> names;
  for (const NamedPalette& palette : Palettes()) names.emplace_back(palette.name);
  EXPECT_EQ(names, (std::vector<std::string>{"vga", "deuteranopia", "protanopia", "tritanopia", "contrast"}));
  EXPECT_THROW(PaletteNamed("Deuteranopia"), std::invalid_argument);
  try {
    PaletteNamed("sepia\x1b");
    FAIL() << "a name it does not know was read";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()),
              "ZORB_PALETTE: no palette 'sepia\\x1B' (there are vga, deuteranopia, protanopia, tritanopia, contrast)");
  }
}

}  // namespace
}  // namespace zv::test
