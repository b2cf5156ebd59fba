// The records' check is the real `zorbsim --replay`: a genuine demo of world 1 (played through
// the simulator with no key until the clock ran out) is taken for the world's record, and the
// same demo claiming more points than its game made is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo/demo_file.h"
#include "launcher/demo_shelf.h"
#include "launcher/records.h"
#include "tests/support/clock_ran_out.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;
using namespace zv::launcher;

TEST(ReplayCheckWithZorbsim, TakesAGenuineDemoAndRefusesAChangedOne) {
  GameFolderFixture game;
  const Demo genuine = ClockRanOutOnWorldOne();
  ASSERT_EQ(Summarize(genuine).outcome, "lost");

  fs::create_symlink(ZV_ZORBSIM, game.path() / "zorbsim");
  fs::create_directory(game.path() / "Demos");
  const dos::GameFolder folder(game.path());
  game.Write("Demos/genuine.zvdemo", DemoText(genuine));
  const RecordsTaken first = TakeRecords(folder, ReadDemoEntry(game.path() / "Demos/genuine.zvdemo"), ReplayCheck(game.path()));
  EXPECT_TRUE(first.score) << "the genuine demo replays the same";
  EXPECT_FALSE(first.refused);

  Demo boasting = genuine;
  boasting.recorded = "2026-12-18 22:10:00";
  const std::size_t at = boasting.handOff->find(" 250 ");
  ASSERT_NE(at, std::string::npos) << *boasting.handOff;
  boasting.handOff->replace(at, 5, " 9250 ");
  game.Write("Demos/boasting.zvdemo", DemoText(boasting));
  const RecordsTaken second = TakeRecords(folder, ReadDemoEntry(game.path() / "Demos/boasting.zvdemo"), ReplayCheck(game.path()));
  EXPECT_TRUE(second.refused) << "its TEMP.DAT is not what the game wrote";
  EXPECT_FALSE(second.score);
  EXPECT_EQ(ReadRecords(folder).table.at(1).score, (Record{Summarize(genuine).score, "genuine.zvdemo"}));
}

}  // namespace
}  // namespace zv::test
