/*
 * Finds, saves and lists the files of the editor's folders, matching names as DOS does and not by
 * exact spelling. The directory walks take an error code instead of throwing, so a folder that
 * cannot be read just yields no names. Only the write of a level reports its failure to the
 * caller.
 */
#include "editor/level_files.h"

#include <algorithm>
#include <system_error>

#include "engine/runner/level_file.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/hidden_attribute.h"
#include "platform/files/game_folder.h"
#include "platform/files/whole_file.h"
#include "platform/text/ascii_upper.h"

namespace zv::editor {
namespace fs = std::filesystem;

std::optional<std::string> FindLevelFile(const fs::path& folder, int world) {
  const std::string wanted = LevelFileName(world);
  std::error_code ec;
  // The usual spelling is tried first, which spares the walk and wins where two spellings lie side
  // by side.
  if (fs::is_regular_file(folder / wanted, ec)) return wanted;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (dos::SameName(name, wanted) && it->is_regular_file(ec)) return name;
  }
  return std::nullopt;
}

void SaveLevelFile(const fs::path& folder, const std::string& fileName, const std::string& bytes) {
  const dos::HiddenAttributes hidden;
  std::error_code ec;
  // Asked before the write, because afterwards only the new file is there to ask.
  const bool wasHidden = fs::exists(folder / fileName, ec) && hidden.IsHidden(folder / fileName);
  dos::WriteWholeFile(folder, fileName, bytes);
  // The new file took the old one's place: the attribute kept in the file itself went with it.
  if (wasHidden) hidden.Set(folder / fileName, true);
}

std::vector<std::string> MusicFilesIn(const std::vector<fs::path>& folders) {
  std::vector<std::string> names;
  for (const fs::path& folder : folders) {
    std::vector<std::string> here;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (!dos::AsciiUpper(name).ends_with(".MUS") || !it->is_regular_file(ec) || !dos::IsPlainFileName(name)) continue;
      // Tested against the earlier folders' names and sorted folder by folder: B.MUS in the first
      // and A.MUS and b.mus in the second give B.MUS, A.MUS.
      const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return dos::SameName(n, name); });
      if (!known) here.push_back(name);
    }
    std::sort(here.begin(), here.end());
    names.insert(names.end(), here.begin(), here.end());
  }
  return names;
}

fs::path FolderHolding(const std::vector<fs::path>& folders, const std::string& name) {
  for (const fs::path& folder : folders) {
    // A name that is not a plain file name is not looked up at all and gets the first folder.
    if (dos::IsPlainFileName(name) && dos::GameFolder(folder).Exists(name)) return folder;
  }
  // With no folders given the result is an empty path.
  return folders.empty() ? fs::path() : folders.front();
}

}  // namespace zv::editor
