/*
 * Simulates one game from a prepared folder with a fixed seed, keeps the resulting demo in a
 * static and returns a reference to it on each call.
 */
#include "tests/support/clock_ran_out.h"

#include <gtest/gtest.h>

#include "simulator/simulator.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {

const Demo& ClockRanOutOnWorldOne() {
  static const Demo demo = [] {
    GameFolderFixture played;
    played.CopyShippedData();
    played.Write("TEMP.DAT", " 3 \r\n 1 \r\n 250 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
    SimOptions options;
    options.dir = played.path();
    options.seed = 12345;
    options.maxFrames = 2500;
    SimResult run = Simulate(options);
    EXPECT_EQ(run.exitStatus, 0) << run.error;
    // A fixed text, so this field is the same whenever the tests run.
    run.run.recorded = "2026-12-18 22:00:00";
    return run.run;
  }();
  return demo;
}

}  // namespace zv::test
