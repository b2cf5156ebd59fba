#pragma once
// Packs going out as one file and coming in from one (pack_file.h): gathered from a pack's
// folder, checked as the friend's game will check them, and unpacked into a pack's folder.
#include <filesystem>
#include <string>

#include "editor/pack_file.h"

namespace zv::editor {

// A pack folder's levels of worlds 1 to 10, the music each names (the pack's own, else the
// game's) and the proof of each level that proves it as it stands. Throws PackError: nothing
// to send, a tune missing.
LevelPack GatherPack(const std::string& name, const std::filesystem::path& packFolder, const std::filesystem::path& gameFolder);

// Every level of the pack loads and passes the checker with the tunes the pack holds, every
// tune is one a level names, every proof is a win of its level as it stands. Throws PackError
// naming the file and the fault. Runs on a machine of its own (AsideMachine).
void CheckPack(const LevelPack& pack);

// The pack's files written into `folder` (made when missing), each whole or not at all through
// dos::WriteWholeFile; nothing else is written. Throws PackError.
void UnpackInto(const LevelPack& pack, const std::filesystem::path& folder);

}  // namespace zv::editor
