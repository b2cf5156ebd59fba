// The launcher's own files and the texts it hands the runners, whatever someone left in them:
// Launcher.CFG, Demos.CFG and Demos/RECORDS.TXT as files of the game folder, then ZORB_KEYS,
// ZORB_VOLUME and ZORB_WINDOW as their texts. Each reads as something (or is refused with one
// clear line that shows no control byte), reading changes no file, and what the launcher
// writes of what it read reads back the same.
//
// Input: Launcher.CFG, the end line of fuzz_support.h, Demos.CFG, the end line, RECORDS.TXT,
// the end line, ZORB_KEYS, the end line, ZORB_VOLUME, the end line, ZORB_WINDOW.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "launcher/demo_shelf.h"
#include "launcher/launcher_settings.h"
#include "launcher/records.h"
#include "platform/files/game_folder.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/sound_parts.h"
#include "platform/vga/window_size.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace zv;
namespace fs = std::filesystem;

// Takes a message apart byte by byte: below 0x20 or equal to 0x7F fails it, so a line break or tab
// does too. An empty message also fails, because a refusal has to say something.
bool OneCleanLine(const std::string& text) {
  for (char c : text) {
    // Where char is signed, a byte such as 0xC4 is -60 and would count as below 0x20; the cast
    // makes it 196, so bytes from 0x80 up pass.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return !text.empty();
}

// `dir` must be the folder `game` was made on: the bytes are planted and compared through the
// path, but read and written by the launcher through `game`.
void LauncherSettingsRoundTrip(const dos::GameFolder& game, const fs::path& dir, const std::string& bytes) {
  fuzz::WriteBytes(dir / launcher::kLauncherSettingsFile, bytes);
  const launcher::LauncherSettings read = launcher::ReadLauncherSettings(game);
  // This has to come before the write below, which replaces the planted bytes and would hide a
  // change made by reading.
  fuzz::Require(fuzz::ReadBytes(dir / launcher::kLauncherSettingsFile) == bytes, "reading Launcher.CFG leaves it as it was");
  launcher::WriteLauncherSettings(game, read);
  fuzz::Require(launcher::ReadLauncherSettings(game) == read, "Launcher.CFG written as read reads back the same");
}

void DemoSwitchRoundTrip(const dos::GameFolder& game, const fs::path& dir, const std::string& bytes) {
  fuzz::WriteBytes(dir / launcher::kDemoSwitchFile, bytes);
  const bool on = launcher::RecordingDemos(game);
  fuzz::Require(fuzz::ReadBytes(dir / launcher::kDemoSwitchFile) == bytes, "reading Demos.CFG leaves it as it was");
  // The opposite value goes first so that both writes have to change the answer. If the file read
  // as on, off is set and then on; a setter that did nothing would fail at the first step.
  for (bool choice : {!on, on}) {
    launcher::SetRecordingDemos(game, choice);
    fuzz::Require(launcher::RecordingDemos(game) == choice, "the Record demos switch reads back as set");
  }
}

void RecordsRoundTrip(const dos::GameFolder& game, const fs::path& dir, const std::string& bytes) {
  fs::create_directories(dir / launcher::kDemosFolder);
  const fs::path file = dir / launcher::kDemosFolder / launcher::kRecordsFile;
  fuzz::WriteBytes(file, bytes);
  const launcher::RecordBook book = launcher::ReadRecords(game);
  fuzz::Require(fuzz::ReadBytes(file) == bytes, "reading RECORDS.TXT leaves it as it was");
  // A fault does not end the check: whatever table came with it still goes through the tests and
  // the round trip below. `rfind` with position 0 matches only at the start, so it is a prefix
  // test.
  if (!book.fault.empty()) {
    fuzz::Require(book.fault.rfind("Demos/RECORDS.TXT: ", 0) == 0 && OneCleanLine(book.fault),
                  "a damaged RECORDS.TXT is named in one clean line: " + dos::ShownName(book.fault));
  }
  for (const auto& [world, records] : book.table) {
    fuzz::Require(world >= 1, "a record is of a world");
    // Either record may be absent; `*record` is the optional itself, and only a held one is looked
    // into.
    for (const auto* record : {&records.score, &records.win}) {
      if (*record) fuzz::Require((*record)->value >= 0 && dos::IsPlainFileName((*record)->demo), "a record names a demo of Demos");
    }
  }
  // Only the table is written, not the fault, so even a damaged file must come back without a
  // fault after this.
  launcher::WriteRecords(game, book.table);
  const launcher::RecordBook back = launcher::ReadRecords(game);
  fuzz::Require(back.fault.empty() && back.table == book.table, "the records written as read read back the same");
}

void KeysRoundTrip(const std::string& text) {
  dos::KeyBindings bindings;
  try {
    bindings = dos::ParseBindings(text);
  } catch (const std::invalid_argument& error) {
    fuzz::Require(OneCleanLine(error.what()), std::string("ZORB_KEYS is refused in one clean line: ") + dos::ShownName(error.what()));
    return;
  }
  for (const std::vector<std::string>& keys : bindings) fuzz::Require(!keys.empty() && keys.size() <= 2, "each action on one or two keys");
  fuzz::Require(dos::ParseBindings(dos::BindingsText(bindings)) == bindings, "ZORB_KEYS as the launcher writes it reads back the same");
}

// Unlike the keys, volumes have no refusal path here: whatever the text, both numbers must come
// out from 0 to 100.
void VolumesRoundTrip(const std::string& text) {
  const dos::Volumes volumes = dos::ParseVolumes(text.c_str());
  for (int percent : {volumes.musicPercent, volumes.effectsPercent}) fuzz::Require(percent >= 0 && percent <= 100, "a volume is a per cent");
  // The text is put together here, so volumes of 70 and 40 give "music=70 effects=40".
  const std::string written = "music=" + std::to_string(volumes.musicPercent) + " effects=" + std::to_string(volumes.effectsPercent);
  const dos::Volumes back = dos::ParseVolumes(written.c_str());
  fuzz::Require(back.musicPercent == volumes.musicPercent && back.effectsPercent == volumes.effectsPercent,
                "ZORB_VOLUME as the launcher writes it reads back the same");
}

void WindowRoundTrip(const std::string& text) {
  const std::optional<dos::WindowState> state = dos::ParseWindowState(text);
  // No state means the text was not taken as a window, which is an allowed outcome with nothing to
  // write back.
  if (!state) return;
  fuzz::Require(state->size.width > 0 && state->size.height > 0, "a window has a size");
  const std::optional<dos::WindowState> back = dos::ParseWindowState(dos::WindowStateText(*state));
  // `back` is tested first, since the comparisons after it dereference it.
  fuzz::Require(back && back->size == state->size && back->fullScreen == state->fullScreen,
                "ZORB_WINDOW as a window writes it reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder scratch("launcher-files");
  // Six parts are asked for because the calls below index 0 to 5, in the order of the input.
  const std::vector<std::string> parts = fuzz::Parts(data, size, 6);
  const fs::path& dir = scratch.Fresh();
  const dos::GameFolder game(dir);
  LauncherSettingsRoundTrip(game, dir, parts[0]);
  DemoSwitchRoundTrip(game, dir, parts[1]);
  RecordsRoundTrip(game, dir, parts[2]);
  // ZORB_VOLUME comes as a C string: it ends at a NUL.
  KeysRoundTrip(parts[3]);
  // Without a NUL, `find` gives npos and `substr` keeps the whole part.
  VolumesRoundTrip(parts[4].substr(0, parts[4].find('\0')));
  WindowRoundTrip(parts[5]);
  return 0;
}
