// The boss's walk, kept as the runs it is made of: a wait, the wave, a long walk right broken by
// short pauses, a wait, and the walk back left.
#include <string>

#include "finale/boss.h"

namespace zv {
namespace {

struct Run {
  char step;
  int count;
};

constexpr Run kBossRuns[] = {
    {' ', 17}, {'W', 1},
    // Right: 69 steps, so the boss reaches column 68 before the stretch is over.
    {'L', 3}, {' ', 1}, {'L', 6}, {' ', 1}, {'L', 9}, {' ', 3}, {'L', 2}, {' ', 5},
    {'L', 5}, {' ', 1}, {'L', 3}, {' ', 8}, {'L', 2}, {' ', 1}, {'L', 1}, {' ', 1},
    {'L', 7}, {' ', 1}, {'L', 6}, {' ', 1}, {'L', 8}, {' ', 1}, {'L', 6}, {' ', 4},
    {'L', 3}, {' ', 1}, {'L', 7}, {' ', 1}, {'L', 1},
    {' ', 11},
    // Left: 64 steps.
    {'R', 4}, {' ', 1}, {'R', 7}, {' ', 1}, {'R', 9}, {' ', 1}, {'R', 1}, {' ', 1},
    {'R', 2}, {' ', 1}, {'R', 14}, {' ', 1}, {'R', 6}, {' ', 1}, {'R', 6}, {' ', 1},
    {'R', 15},
    {' ', 2},
};

std::string SpellOut() {
  std::string pattern;
  for (const Run& run : kBossRuns) pattern.append(static_cast<std::size_t>(run.count), run.step);
  return pattern;
}

}  // namespace

const std::string& BossPattern() {
  static const std::string pattern = SpellOut();
  return pattern;
}

}  // namespace zv
