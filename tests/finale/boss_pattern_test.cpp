// The boss's 202 steps, built from their runs, against the walk as written out in full.
#include <gtest/gtest.h>

#include <algorithm>

#include "finale/boss.h"

namespace zv {
namespace {

// Pins the string from BossPattern() twice: whole against this literal, then by length, counts and
// first steps. Each character is one step, so blanks count too, the trailing two included.
constexpr char kWrittenOut[] =
    "                 WLLL LLLLLL LLLLLLLLL   LL     LLLLL LLL        LL L LLLLLLL LLLLLL LLLLLLLL "
    "LLLLLL    LLL LLLLLLL L           RRRR RRRRRRR RRRRRRRRR R RR RRRRRRRRRRRRRR RRRRRR RRRRRR "
    "RRRRRRRRRRRRRRR  ";

TEST(BossPattern, MatchesTheWalkWrittenOut) {
  EXPECT_EQ(BossPattern(), kWrittenOut);
}

TEST(BossPattern, HasItsLengthAndCounts) {
  const std::string& pattern = BossPattern();
  ASSERT_EQ(pattern.size(), static_cast<std::size_t>(kBossPatternLength));
  struct Count {
    char step;
    long count;
    const char* why;
  };
  // From column 3, 65 L steps reach column 68 and four more change nothing; 64 R steps then end at
  // column 4.
  const Count kCounts[] = {
      {'L', 69, "the walk right, longer than the 65 columns it can go"},
      {'R', 64, "the walk back, one column short of where it began"},
      {'W', 1, "one wave a walk"},
      {' ', 68, "the waits"},
  };
  for (const Count& c : kCounts) {
    EXPECT_EQ(std::count(pattern.begin(), pattern.end(), c.step), c.count) << c.why;
  }
  // The index counts from 0 and the boss steps in even frames, so the wave falls in frame 34.
  EXPECT_EQ(pattern.find('W'), 17u) << "the wave is step 18";
  EXPECT_EQ(pattern.find_first_not_of(' '), 17u) << "17 steps of waiting first";
}

}  // namespace
}  // namespace zv
