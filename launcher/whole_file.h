#pragma once
// A file of the game folder written whole or not at all, and kept through a power cut: a new
// file beside it, flushed to the disk, renamed over the old one, and the folder flushed too.
#include <string_view>

#include "platform/files/game_folder.h"

namespace zv::launcher {

void WriteWholeFile(const dos::GameFolder& folder, std::string_view name, std::string_view bytes);

}  // namespace zv::launcher
