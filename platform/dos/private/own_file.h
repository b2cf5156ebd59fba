#pragma once
// The interpreter's own files (a copy in progress, the hidden-attribute record) are made anew,
// never opened through an entry of that name already there: a link there, perhaps out of the
// drive, is removed as a link and never followed.
#include <filesystem>
#include <string_view>

namespace dos::detail {

// Creates `path` with exactly these bytes. False, with nothing left behind, when it cannot.
bool WriteOwnFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace dos::detail
