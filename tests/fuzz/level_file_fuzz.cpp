// The level file as the runner loads it: any bytes in 001LEV.DAT either load (the map drawn,
// the start cell and music name kept as read) or are refused with a FileError naming the file.
#include <cstddef>
#include <cstdint>

#include "engine/display/draw.h"
#include "engine/runner/level_file.h"
#include "engine/state.h"
#include "platform/files/game_folder.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zv;
  static fuzz::ScratchFolder folder("level");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteBytes(folder.path() / "001LEV.DAT", bytes);
  fuzz::MachineForInput machine(folder.path());
  game.worldNumber = 1;
  // Diamonds of an earlier attempt: W and Y taken, so their cells must not come back.
  game.diamondW = 0;
  game.diamondY = 0;
  try {
    LoadLevel();
  } catch (const dos::FileError& error) {
    fuzz::Require(error.file == "001LEV.DAT", "a refusal names the level file");
    return 0;
  }
  for (int row = 2; row <= 22; ++row) {
    for (int col = 1; col <= kMapLineLength; ++col) {
      const CellCode& code = game.grid(col, row);
      fuzz::Require(code != CellCode("W") && code != CellCode("Y"), "a diamond already taken is not put back");
    }
  }
  fuzz::Require(game.backgroundColour >= -32768 && game.backgroundColour <= 32767, "the background colour is 16-bit");
  fuzz::Require(game.playerCol >= -1000000 && game.playerCol <= 1000000 && game.playerRow >= -1000000 &&
                    game.playerRow <= 1000000,
                "the start cell is kept within bounds");
  DrawLevel();
  DrawPlayer();
  // The file stays as it was.
  fuzz::Require(fuzz::ReadBytes(folder.path() / "001LEV.DAT") == bytes, "loading leaves the level file as it was");
  return 0;
}
