#pragma once
// A folder of a tree the game keeps (the staged drive, the player's own folders), entered
// only as a real folder: a link in its place is refused by name, never followed.
#include <sys/types.h>

#include <string>

#include "platform/files/unique_fd.h"

namespace dos {

// The folder `name` inside the one open as `parent`, made with `mode` when missing. Throws
// FileError(shown, fault): it cannot be made or opened, or a link or a file stands in its place.
UniqueFd MakeRealFolder(int parent, const std::string& name, const std::string& shown, mode_t mode);

}  // namespace dos
