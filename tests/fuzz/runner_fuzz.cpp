// A whole runner start through zv::Simulate, as the launcher makes one: a fuzzed level file,
// key script and TEMP.DAT in a fresh game folder with the shipped music, effects and settings
// (and the test levels' tune). A run ends by the level's end, a refusal naming a data file, or
// the frame limit; only a level played to its end writes anything, and then only a TEMP.DAT
// that the launcher and the next runner start can read.
//
// Input: the level, the end line of fuzz_support.h, the key script, the end line, TEMP.DAT.
// World 10 in TEMP.DAT starts `finale`, as the launcher does.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/runner/hand_off.h"
#include "engine/runner/level_file.h"
#include "launcher/standing.h"
#include "platform/files/game_folder.h"
#include "simulator/simulator.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace zv;
namespace fs = std::filesystem;

constexpr long kFrameLimit = 300;  // about 16 seconds of play
constexpr const char* kShippedFiles[] = {"Settings.CFG", "zorb.sfx",     "BROOK.MUS",  "CAVERN.MUS",
                                         "EMBERS.MUS",   "FROST.MUS",    "GAUNTLET.MUS", "GEARS.MUS",
                                         "MEADOW.MUS",   "SKYWARD.MUS",  "THRONE.MUS", "TOWERS.MUS"};

std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = fuzz::ReadBytes(entry.path());
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder scratch("runner");
  const std::vector<std::string> parts = fuzz::Parts(data, size, 3);
  const std::string& level = parts[0];
  const std::string& handOff = parts[2];

  SimOptions options;
  try {
    options.keys = ParseKeyScript(parts[1]);
  } catch (const std::runtime_error&) {
    return 0;  // zorbsim refuses such a script before any run
  }
  int world = 1;
  try {
    world = launcher::ReadHandOffBytes(handOff).worldNumber;
  } catch (const dos::FileError&) {
  }

  const fs::path& folder = scratch.Fresh();
  for (const char* name : kShippedFiles) fuzz::CopyShippedFile(name, folder);
  fuzz::CopyFixtureFile("basic/TUNE1.MUS", folder);  // the test levels' music
  fuzz::WriteBytes(folder / LevelFileName(world), level);
  fuzz::WriteBytes(folder / kHandOffFile, handOff);
  const auto before = Files(folder);

  options.dir = folder;
  options.finale = world == launcher::kFinaleWorld;
  options.maxFrames = kFrameLimit;
  const SimResult result = Simulate(options);

  auto after = Files(folder);
  if (result.exitStatus == 0 && result.error.empty()) {
    // A level played to its end hands the standing back.
    const std::string written = after[kHandOffFile];
    try {
      const launcher::Standing standing = launcher::ReadHandOffBytes(written);
      // The next runner start refuses values beyond 16 bits: the game would end there.
      for (int value : {standing.livesLeft, standing.worldNumber, standing.score, standing.diamonds[0],
                        standing.diamonds[1], standing.diamonds[2], standing.diamonds[3]}) {
        fuzz::Require(value >= -32768 && value <= 32767, "a finished level hands on 16-bit values only");
      }
    } catch (const dos::FileError& error) {
      fuzz::Require(false, std::string("the launcher cannot read the TEMP.DAT a finished level wrote: ") + error.what());
    }
    after[kHandOffFile] = before.at(kHandOffFile);
  } else {
    fuzz::Require(result.exitStatus == 3 || !result.error.empty(),
                  "a run ends by its end, a refusal or the frame limit, not with status " +
                      std::to_string(result.exitStatus) + " and no message");
  }
  fuzz::Require(after == before, "a run writes nothing but TEMP.DAT, and that only at a level's end");
  return 0;
}
