#pragma once
// Which runner this is. `world` and `finale` share every operation of the engine; where the
// last world plays differently the engine asks here, and the finale's own steps (its boss,
// its ending) are reached through these hooks, which finale/ sets.
namespace zv {

struct RunnerVariant {
  bool finale = false;                   // no diamonds to take, the boss, the bottom rule at row 21
  void (*moveBoss)() = nullptr;          // MoveBoss, after UpdatePlayer in even frames
  void (*advanceBoss)() = nullptr;       // the boss's pattern position, with AdvancePatterns
  void (*playEnding)() = nullptr;        // PlayEnding, in place of the bonus tally
};

extern RunnerVariant variant;

}  // namespace zv
