#pragma once
// A genuine demo of world 1, played through the simulator with no key until the clock ran out
// (lost, 250 points at the start): what the tests of replays and records take as an honest
// demo. Made once per test program.
#include "demo/demo_file.h"

namespace zv::test {

const Demo& ClockRanOutOnWorldOne();

}  // namespace zv::test
