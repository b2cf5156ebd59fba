// The runners' other data files, each reader given the same bytes: TEMP.DAT (and the
// launcher's reading of it), Settings.CFG, a music file and zorb.sfx. Each either reads or
// refuses with a FileError naming its file; what reads is used as a level would use it, and
// the hand-off numbers read back the same after they are written.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/runner/hand_off.h"
#include "engine/runner/settings.h"
#include "engine/sound/music.h"
#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "launcher/settings_file.h"
#include "launcher/standing.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace zv;

constexpr char kMusicName[] = "FUZZ.MUS";

std::array<int, 7> Standing() {
  return {game.livesLeft, game.worldNumber, game.score, game.diamondW, game.diamondX, game.diamondY, game.diamondZ};
}

std::array<int, 7> Standing(const launcher::Standing& s) {
  return {s.livesLeft, s.worldNumber, s.score, s.diamonds[0], s.diamonds[1], s.diamonds[2], s.diamonds[3]};
}

void HandOff(const std::filesystem::path& folder, const std::string& bytes) {
  fuzz::WriteBytes(folder / kHandOffFile, bytes);
  fuzz::MachineForInput machine(folder);
  try {
    ReadHandOff();
  } catch (const dos::FileError& error) {
    fuzz::Require(error.file == kHandOffFile, "a refused hand-off names TEMP.DAT");
    return;
  }
  const auto read = Standing();
  // The launcher reads what the runner accepts the same way.
  fuzz::Require(Standing(launcher::ReadHandOffBytes(bytes)) == read, "the launcher reads TEMP.DAT as the runner does");
  // Written back by the runner, the standing reads the same; and the launcher writes the same bytes.
  WriteHandOff();
  const std::string written = fuzz::ReadBytes(folder / kHandOffFile);
  game = State{};
  ReadHandOff();
  fuzz::Require(Standing() == read, "TEMP.DAT reads back what the runner wrote");
  launcher::Standing standing{read[0], read[1], read[2], {read[3], read[4], read[5], read[6]}};
  fuzz::Require(launcher::HandOffBytes(standing) == written, "the launcher and the runner write TEMP.DAT alike");
}

void Settings(const std::filesystem::path& folder, const std::string& bytes) {
  fuzz::WriteBytes(folder / kSettingsFile, bytes);
  fuzz::MachineForInput machine(folder);
  const launcher::SoundChoices choices = launcher::ReadSoundChoices(dos::GameFolder(folder));
  try {
    LoadSettings();
  } catch (const dos::FileError& error) {
    fuzz::Require(error.file == kSettingsFile, "a refused Settings.CFG is named");
    return;
  }
  fuzz::Require(game.musicOff == (game.musicSetting == "OFF" ? 1 : 0), "music is off exactly when field 3 says OFF");
  // The launcher's Options show what the runner will do.
  fuzz::Require(choices.music == (game.musicSetting != "OFF"), "the launcher reads the music choice as the runner does");
  fuzz::Require(choices.effects == (game.soundSetting != "OFF"), "the launcher reads the effects choice as the runner does");
  fuzz::Require(fuzz::ReadBytes(folder / kSettingsFile) == bytes, "reading Settings.CFG leaves it as it was");
}

void Music(const std::filesystem::path& folder, const std::string& bytes) {
  fuzz::WriteBytes(folder / kMusicName, bytes);
  fuzz::MachineForInput machine(folder);
  game.musicFileName = kMusicName;
  try {
    LoadMusic();
  } catch (const dos::FileError& error) {
    fuzz::Require(error.file == kMusicName, "a refused music file is named");
    return;
  }
  fuzz::Require(game.musicLineCount >= 1 && static_cast<std::size_t>(game.musicLineCount) == game.musicLines.size(),
                "a music file has at least one line, all of them kept");
  // A level's music: line 1, then refills, as the music event would call them.
  game.nextMusicLine = 2;
  PlayMusicLine(1);
  for (int i = 0; i < 4; ++i) RefillMusic();
}

void SoundEffects(const std::filesystem::path& folder, const std::string& bytes) {
  fuzz::WriteBytes(folder / kSoundEffectsFile, bytes);
  fuzz::MachineForInput machine(folder);
  try {
    LoadSoundEffects();
  } catch (const dos::FileError& error) {
    fuzz::Require(error.file == kSoundEffectsFile, "a refused zorb.sfx is named");
    return;
  }
  game.soundSetting = "ON";
  for (int n = 0; n < kSoundEffectCount; ++n) PlayEffect(n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder scratch("data-files");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path& folder = scratch.Fresh();
  HandOff(folder, bytes);
  Settings(folder, bytes);
  Music(folder, bytes);
  SoundEffects(folder, bytes);
  return 0;
}
