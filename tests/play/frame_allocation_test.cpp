// A frame works on the program-wide state and the fixed grid: it allocates nothing, also
// while actors move, the player is hurt, teleports, takes pickups and presses keys.
#include <gtest/gtest.h>

#include "engine/state.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/play/play_fixture.h"
#include "tests/support/counting_heap.h"

namespace zv::test {
namespace {

TEST_F(PlayTest, FramesAllocateNothing) {
  MakeMap({{5, 6, "S S S S"}, {3, 7, "1111111111111111"}, {30, 10, "=?*=?*"}, {40, 4, "**??"},
           {8, 12, "1111111111111111111111"}, {12, 11, "ó^~I+[]<>"}, {60, 3, "O"}, {60, 4, "1"}});
  PlacePlayer(10, 11);
  // The test's recording card keeps every write and its log every event: both stay out.
  game.soundSetting = "OFF";
  attached.emplace(machine(), host, sound->fm(), sound->speaker());
  const std::string keys[] = {dos::kKeyRight, dos::kKeyLeft, dos::kKeyUp, dos::kKeyDown, " ", "q", ""};
  long allocated = 0;
  for (int frame = 0; frame < 600; ++frame) {
    // The key is put in the buffer before the count: the buffer is the keyboard's business.
    const std::string& key = keys[frame % std::size(keys)];
    if (!key.empty()) Press(key);
    const long before = heapAllocations.load();
    Frame();
    allocated += heapAllocations.load() - before;
  }
  EXPECT_EQ(allocated, 0);
  EXPECT_NE(game.healthBar, "1111");  // the frames did meet the actors
}

}  // namespace
}  // namespace zv::test
