// The demo file: every byte the runner read survives the round trip, and a damaged demo is
// refused with one line that names the file and the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo/demo_file.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv {
namespace {

// The tests below rest on these exact values, so a change here must be carried into them.
// TEMP.DAT, for one, is 5 + 5 + 7 + 4 * 5 = 37 bytes, and the damage cases search the text for
// that 37.
Demo SampleDemo() {
  Demo demo;
  demo.program = "world";
  // Above 2,147,483,647, so a reader that took the seed as a signed 32-bit number would lose it.
  demo.seed = 4'000'000'123u;
  demo.switchText = "/ZVR";
  demo.recorded = "2026-12-18 22:31:40";
  // CP437, CR LF, a lone LF, NUL and a last line without its end: all must come back as they were.
  demo.files = {{"TEMP.DAT", " 3 \r\n 1 \r\n 120 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"},
                {"001LEV.DAT", std::string("\xDB\xB0\r\n\n\0end", 8)},
                {"Settings.CFG", "ON\r\nON\r\nON\r\nON\r\nON"}};
  // The flag marks a release, written with a minus: the first entry becomes "@65536 Right -Right".
  // The last key starts with a NUL, so its length of 2 must be given or the string would come out
  // empty.
  demo.keys.timed = {{65'536, {{dos::kKeyRight, false}, {dos::kKeyRight, true}}},
                     {900'000, {{dos::kKeyEsc, false}, {std::string("\0;", 2), false}}}};
  // A jump must go forward and hold no keys; this one fits between the keys at 65536 and 900000.
  demo.keys.jumps = {{131'072, 400'000}};
  demo.log = "0 music 1\n17 tick 98\n42 end won\n";
  demo.endScreen = "screen\n--\n00\n";
  demo.handOff = " 3 \r\n 2 \r\n 480 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n";
  return demo;
}

TEST(DemoFileTest, RoundTripKeepsEveryByte) {
  Demo demo = SampleDemo();
  EXPECT_EQ(ParseDemo(DemoText(demo), "sample"), demo);
  demo.handOff.reset();  // a run that refused its switch writes no TEMP.DAT
  demo.files.clear();
  // The second pass covers the parts a demo may lack: no hand-off at all and an empty list of
  // files.
  EXPECT_EQ(ParseDemo(DemoText(demo), "sample"), demo);
}

TEST(DemoFileTest, SummaryForTheList) {
  DemoSummary summary = Summarize(SampleDemo());
  EXPECT_EQ(summary.world, 1);
  // The score is the hand-off's 480, not the 120 in the TEMP.DAT the run started from.
  EXPECT_EQ(summary.score, 480);
  EXPECT_EQ(summary.outcome, "won");
  EXPECT_EQ(summary.frames, 42);
}

TEST(DemoFileTest, WrittenUnderANewNameEachTime) {
  test::GameFolderFixture folder;
  std::filesystem::path dir = folder.path() / "Demos";  // made when missing
  std::filesystem::path first = WriteDemo(dir, SampleDemo());
  // The same demo has the same recorded time, so the name built from it is already taken and the
  // second write must find another.
  std::filesystem::path second = WriteDemo(dir, SampleDemo());
  EXPECT_EQ(first.filename(), "world-20261218-223140.zvdemo");
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadDemo(second), SampleDemo());
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

struct Damage {
  const char* why;
  std::string from;  // text replaced in a good demo...
  std::string to;    // ...by this
  const char* fault;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of Damage.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.why; }

class DamagedDemoTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedDemoTest, RefusedWithTheFault) {
  const Damage& damage = GetParam();
  std::string text = DemoText(SampleDemo());
  std::size_t at = text.find(damage.from);
  // Guards the case itself: if the written format changes and the text is no longer found, nothing
  // would be damaged.
  ASSERT_NE(at, std::string::npos) << damage.why;
  text.replace(at, damage.from.size(), damage.to);
  try {
    ParseDemo(text, "Demos/broken.zvdemo");
    FAIL() << damage.why << ": accepted";
  } catch (const DemoError& error) {
    std::string message = error.what();
    // Searching backwards from position 0 can match only at the start, so this asks for a prefix.
    EXPECT_EQ(message.rfind("Demos/broken.zvdemo: ", 0), 0u) << message;
    EXPECT_NE(message.find(damage.fault), std::string::npos) << damage.why << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
  }
}

// Replacements inside the key block keep its length, so only the intended fault shows: "@000100"
// is as wide as "@900000" but puts time 100 after 65536, and "Jumps" has five letters like
// "Right".
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedDemoTest,
    testing::Values(Damage{"not a demo at all", "zorbs-voyra-demo 1", "PK\x03\x04", "not a demo"},
                    Damage{"a later format", "zorbs-voyra-demo 1", "zorbs-voyra-demo 3", "format version 3 is not known here (this build reads 1 to 2) (line 1)"},
                    Damage{"a file shorter than its length", "file TEMP.DAT 37", "file TEMP.DAT 38",
                           "longer than its length"},
                    Damage{"a length that is no number", "file TEMP.DAT 37", "file TEMP.DAT 3x", "is not a number"},
                    Damage{"a file name with a path", "file Settings.CFG", "file ../Settings.CFG",
                           "would leave the game folder"},
                    Damage{"an unknown key", "@65536 Right -Right", "@65536 Jumps -Right", "unknown key 'Jumps'"},
                    Damage{"keys out of order", "@900000", "@000100", "order of time"},
                    Damage{"an unknown program", "program world", "program wadutil", "unknown program 'wadutil' (line 2)"},
                    Damage{"cut off midway", "end\n", "", "cut short"}), zv::test::ByWhy());

TEST(DemoFileTest, CutOffAnywhereIsRefused) {
  const std::string text = DemoText(SampleDemo());
  // Starts with the empty text and stays below the full length, since the whole demo would be
  // accepted.
  for (std::size_t length = 0; length < text.size(); length += 7) {
    EXPECT_THROW(ParseDemo(text.substr(0, length), "cut"), DemoError) << "cut at " << length;
  }
}

TEST(DemoFileTest, MissingFileNamed) {
  try {
    ReadDemo("/nonexistent/x.zvdemo");
    FAIL();
  } catch (const DemoError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/x.zvdemo: cannot be read"), std::string::npos);
  }
}

}  // namespace
}  // namespace zv
