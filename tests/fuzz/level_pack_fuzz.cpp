// Make Levels' readers on any bytes. As a level file: refused with the line it stops at, or
// held so that it saves as the very same bytes, and checked (levelcheck without its search)
// without a fault of the program's own. As a pack file: refused with a one-line fault naming
// the pack, or read into entries whose names name no folder, written again as a pack that
// reads back the same, and unpacked into a folder that then holds those files and nothing else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "editor/aside_machine.h"
#include "editor/level_checks.h"
#include "editor/level_text.h"
#include "editor/pack_exchange.h"
#include "editor/pack_file.h"
#include "platform/files/game_folder.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zv;
  static fuzz::ScratchFolder folder("level-pack");
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  try {
    const editor::LevelText level = editor::LevelText::Parse(bytes);
    fuzz::Require(level.Bytes() == bytes, "a level the editor holds saves as the bytes it read");
    static editor::AsideMachine aside;
    aside.Run([&] { editor::CheckQuickly(level, {"001LEV.DAT", folder.path()}); });
  } catch (const editor::LevelRefused& refused) {
    fuzz::Require(refused.line >= 1 && refused.line <= editor::kLevelLines + 1, "a refusal says the line it stops at");
  }

  editor::LevelPack pack;
  try {
    pack = editor::ParsePack(bytes, "FUZZ.zvpack");
  } catch (const editor::PackError& error) {
    const std::string what = error.what();
    fuzz::Require(what.rfind("FUZZ.zvpack: ", 0) == 0 && what.find('\n') == std::string::npos, "a refusal is one line naming the pack");
    return 0;
  }
  for (const editor::PackEntry& entry : pack.entries) {
    fuzz::Require(dos::IsPlainFileName(entry.name) && entry.name.find('\\') == std::string::npos, "no name in a pack names a folder");
  }
  fuzz::Require(editor::ParsePack(editor::PackText(pack), "again") == pack, "a pack written again reads back the same");
  const std::filesystem::path into = folder.Fresh() / "PACK";
  editor::UnpackInto(pack, into);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = entry.path().filename().string();
    fuzz::Require(entry.path().parent_path() == into, "only the pack's folder is written");
    fuzz::Require(std::any_of(pack.entries.begin(), pack.entries.end(), [&](const editor::PackEntry& e) { return e.name == name; }),
                  "only the pack's files are written");
  }
  fuzz::Require(files == pack.entries.size(), "every file of the pack is written");
  return 0;
}
