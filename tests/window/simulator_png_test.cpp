// zorbsim --png-dir: every snapshot also as a PNG, drawn by the window's own renderer from
// the same screen as the text dump beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/keyboard/key_buffer.h"
#include "platform/screen/cp437.h"
#include "platform/vga/text_picture.h"
#include "simulator/simulator.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/window/png_reader.h"

namespace zv {
namespace {

// The screen a dump shows: 25 lines of text, "--", 25 lines of attribute bytes in hex.
dos::TextScreen FromDump(const std::string& dump) {
  // The stream is read strictly forwards. All the text rows come before the first attribute row,
  // so they are kept until each can be paired with its attributes.
  std::istringstream lines(dump);
  std::vector<std::string> text(dos::kScreenRows);
  std::string line;
  for (std::string& row : text) std::getline(lines, row);
  // Swallows the "--" separator, without which every attribute row would be read one line too
  // early.
  std::getline(lines, line);
  dos::TextScreen screen;
  for (int row = 1; row <= dos::kScreenRows; ++row) {
    std::getline(lines, line);
    // In UTF-8 a character may take several bytes. Converting back to the code page gives one byte
    // per cell, so col - 1 indexes the right character.
    const std::string chars = dos::Utf8ToCp437(text[row - 1]);
    for (int col = 1; col <= dos::kScreenCols; ++col) {
      // Each cell takes two hex digits: column 1 is at offset 0, column 80 at 158, and "1E" gives
      // 0x1E. A short or malformed line makes substr or stoi throw, which fails the test.
      auto attr = static_cast<std::uint8_t>(std::stoi(line.substr((col - 1) * 2, 2), nullptr, 16));
      screen.Put(row, col, dos::ScreenCell{static_cast<std::uint8_t>(chars[col - 1]), attr});
    }
  }
  return screen;
}

TEST(SimulatorPictures, EachSnapshotIsAlsoAPngOfTheSameScreen) {
  test::GameFolderFixture game;
  game.CopyFixture("basic");
  test::GameFolderFixture out;
  SimOptions options;
  options.dir = game.path();
  // The limit lies beyond the last snapshot, 6, so the run lasts long enough to take both.
  options.maxFrames = 8;
  options.snaps = {0, 6};
  options.snapDir = out.path() / "text";
  options.pngDir = out.path() / "png";
  Simulate(options);
  const dos::ConsoleFont font = dos::ConsoleFont::LoadDefault();
  for (const char* name : {"frame-0", "frame-6"}) {
    SCOPED_TRACE(name);
    std::ifstream dumpFile(out.path() / "text" / (std::string(name) + ".txt"), std::ios::binary);
    std::ifstream pngFile(out.path() / "png" / (std::string(name) + ".png"), std::ios::binary);
    std::stringstream dump;
    std::stringstream png;
    dump << dumpFile.rdbuf();
    png << pngFile.rdbuf();
    dos::test::DecodedPng decoded = dos::test::DecodePng(png.str());
    ASSERT_EQ(decoded.fault, "");
    dos::TextPicture expected;
    // The expected picture is drawn in the shown blink phase, so a snapshot has to show blinking
    // cells lit whatever its frame.
    dos::DrawScreen(expected, font, FromDump(dump.str()), true);
    ASSERT_EQ(decoded.width, dos::kPictureWidthPixels);
    // Differences are counted so that a bad picture gives one failure with its extent, not one for
    // each pixel.
    int wrong = 0;
    for (int y = 0; y < decoded.height; ++y) {
      for (int x = 0; x < decoded.width; ++x) wrong += decoded.pixels[y * decoded.width + x] != expected.At(x, y);
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SimulatorPictures, ARunStoppedInADialogEndsWithItsPicture) {
  test::GameFolderFixture game;
  game.CopyFixture("basic");
  // Taken before the run and compared at the end: a run stopped this way must leave the game's
  // folder as it was, its output going to a folder of its own.
  const auto before = game.Snapshot();
  test::GameFolderFixture out;
  SimOptions options;
  options.dir = game.path();
  options.keys = {{2, {dos::kKeyEsc}}};  // and no key for the dialog: the script has run out
  options.snapEnd = true;
  options.snapDir = out.path();
  options.pngDir = out.path();
  EXPECT_EQ(Simulate(options).exitStatus, 3);
  EXPECT_NE(out.Read("end.txt").find("Wanna Quit?"), std::string::npos);
  EXPECT_EQ(dos::test::DecodePng(out.Read("end.png")).fault, "");
  EXPECT_EQ(game.Snapshot(), before);
}

}  // namespace
}  // namespace zv
