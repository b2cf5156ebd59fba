// The utilities never sound: they start without the sound device (no SDL audio, no sound
// server), where a runner opens it. SDL's disk driver stands for the device: it makes its file
// when the device is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

struct SoundCase {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  const char* shows;  // once this is on the screen, the program is well under way
  bool sounds;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class ProgramSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ProgramSound, IsOpenedOnlyByThoseThatSound) {
  const SoundCase& c = GetParam();
  PtyTerminal pty;
  GameFolderFixture drive;
  const fs::path game = drive.path() / "Kelvane" / "Zorb";
  fs::create_directories(game);
  drive.CopyFixture("basic");
  for (const auto& entry : fs::directory_iterator(drive.path())) {
    if (entry.is_regular_file()) fs::rename(entry.path(), game / entry.path().filename());
  }
  const fs::path device = drive.path() / "sound-device.raw";
  ProgramStart start;
  start.args = c.args;
  start.env = {"ZORB_DRIVE_C=" + drive.path().string(), "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + device.string()};
  ProgramOnPty program(pty, c.program, game, start);
  ASSERT_TRUE(program.ShowsSoon(c.shows)) << program.Stderr();
  EXPECT_EQ(fs::exists(device), c.sounds);
}

const SoundCase kSoundCases[] = {
    {"World", "world", {"/ZVR"}, "Time:", true},  // the driver stands for the device
    {"Wadutil", "wadutil", {}, "Create a WAD of Levels", false},
    {"Remover", "remover", {}, "get rid of it", false},
};
INSTANTIATE_TEST_SUITE_P(Table, ProgramSound, ::testing::ValuesIn(kSoundCases), ByName());

}  // namespace
}  // namespace zv::test
