#pragma once
// The editor's files in a pack's folder (or the game folder): the level files by world, the
// music files a level may name, and a level saved whole or not at all.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zv::editor {

// The level file of `world` in `folder` as it is spelt there (any letter case), or nothing.
std::optional<std::string> FindLevelFile(const std::filesystem::path& folder, int world);
// Writes it through dos::WriteWholeFile, whole or not at all; a level file that was hidden (as
// the game installs them) stays hidden. Throws dos::FileError.
void SaveLevelFile(const std::filesystem::path& folder, const std::string& fileName, const std::string& bytes);

// The music files of `folders` (files named *.MUS in any letter case), each name once, in name
// order: a pack's own first, then the game's.
std::vector<std::string> MusicFilesIn(const std::vector<std::filesystem::path>& folders);
// The first of `folders` that holds `name`, or the first of them when none does.
std::filesystem::path FolderHolding(const std::vector<std::filesystem::path>& folders, const std::string& name);

}  // namespace zv::editor
