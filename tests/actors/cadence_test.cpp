// Which actor types move in each of the first frames: every type in frame 0, none in frame 1,
// then each on its own cadence.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/actors/actors.h"
#include "engine/state.h"
#include "tests/actors/actor_fixture.h"

namespace zv::test {
namespace {

TEST_F(ActorTest, EachTypeMovesOnItsCadence) {
  // A walker on a long platform, a chaser far from the player, a rover and a star in open air:
  // each has a free step in every one of its moves here.
  MakeMap({{5, 6, "S"}, {5, 7, "1111111111111111111111111111111"}, {60, 20, "="}, {20, 12, "?"}, {50, 3, "*"}});
  PlacePlayer(40, 15);
  const std::string expected[] = {"S=?*", "", "S", "?", "S*", "", "S?", "", "S=*", "?", "S", ""};
  for (int frame = 0; frame < static_cast<int>(std::size(expected)); ++frame) {
    const std::string codes = "S=?*";
    std::array<Where, 4> before{};
    for (std::size_t i = 0; i < codes.size(); ++i) before[i] = Find(codes[i]);
    SweepActorFrame();
    std::string moved;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (Find(codes[i]) != before[i]) moved += codes[i];
    }
    EXPECT_EQ(moved, expected[frame]) << "frame " << frame;
  }
}

}  // namespace
}  // namespace zv::test
