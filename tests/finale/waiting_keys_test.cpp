// Keys pressed while finale loads and plays its opening tune are thrown away before play.
#include "engine/state.h"
#include "finale/finale.h"
#include "platform/files/game_folder.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

class WaitingKeysTest : public test::VirtualMachineTest {};

TEST_F(WaitingKeysTest, ThrowKeyBeforeTheFirstFrameThrowsNothing) {
  test::GameFolderFixture folder;
  folder.CopyFixture("finale");
  machine().folder = dos::GameFolder(folder.path());
  machine().keys.Push("D");  // would throw a bomb in frame 0 if it were kept

  EXPECT_EQ(RunFinale("/ZVR"), 0);  // then the level runs until the clock has run out

  EXPECT_EQ(game.bombCount, 8) << "five, and the three of the supply in the start cell";
  EXPECT_EQ(log().find("sfx 4\n"), log().rfind("sfx 4\n")) << "only the closing explosion sound";
}

}  // namespace
}  // namespace zv
