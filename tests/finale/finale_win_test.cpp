// finale won: six blasts, the fanfare, the hand-off file.
#include "tests/finale/finale_run.h"

#include "engine/state.h"

namespace zv::test {
namespace {

// "D" in the even frames 0 to 10: six throws to the right from the ledge, each arc ending over
// the waiting boss's left part and dropping onto it.
std::map<long, std::vector<std::string>> SixThrows() {
  std::map<long, std::vector<std::string>> keys;
  for (long frame = 0; frame <= 10; frame += 2) keys[frame] = {"D"};
  return keys;
}

TEST_F(FinaleRunTest, SixBlastsWinWithTheFanfare) {
  SimOptions options;
  options.finale = true;
  options.dir = folder.path();
  options.keys = SixThrows();
  options.snaps = {2, 6};
  options.snapDir = folder.path() / "snaps";
  const SimResult result = Simulate(options);
  ASSERT_EQ(result.exitStatus, 0) << result.error;

  EXPECT_EQ(LogLines(result.log, {"tune", "end ", "sfx 12"}),
            LogLines(kOpening, {"tune"}) +
                "0 sfx 12\n0 sfx 12\n0 sfx 12\n0 sfx 12\n"
                "2 sfx 12\n2 sfx 12\n2 sfx 12\n2 sfx 12\n"
                "4 sfx 12\n4 sfx 12\n4 sfx 12\n4 sfx 12\n"
                "6 sfx 12\n6 sfx 12\n6 sfx 12\n6 sfx 12\n"
                "8 sfx 12\n8 sfx 12\n8 sfx 12\n8 sfx 12\n"
                "10 sfx 12\n10 sfx 12\n10 sfx 12\n10 sfx 12\n"
                "11 end won\n"
                "11 tune MF MS O3 L02 F L20 DFEG L07 DEF\n"
                "11 tune MF MN O4 L02 F L20 DFEG L07 DEF\n"
                "11 tune MF ML O4 L10 DEF EFG FGA\n"
                "11 tune MF MS O4 L02 A\n");
  EXPECT_EQ(folder.Read("TEMP.DAT"), Lines({" 3 ", " 11 ", " 120 ", " 1 ", " 1 ", " 1 ", " 1 "}))
      << "lives and score as they were, the next world, every diamond flag 1";

  // The boss redrawn after the second and the fourth hit.
  const struct {
    const char* snap;
    std::uint8_t attr;
  } kColours[] = {{"frame-2.txt", dos::Attribute(12, 0)}, {"frame-6.txt", dos::Attribute(14, 0)}};
  for (const auto& c : kColours) {
    const std::string dump = folder.Read("snaps/" + std::string(c.snap));
    const std::size_t attrs = dump.find("--\n") + 3;
    const std::size_t row19 = attrs + 18 * 161;  // 160 hex digits and a line end a row
    EXPECT_EQ(dump.substr(row19 + 2 * 2, 2), AttrHex(c.attr))
        << c.snap << ": column 3 of row 19";
  }
}

}  // namespace
}  // namespace zv::test
