#pragma once
// The interpreter's own files (a copy in progress, the hidden-attribute record) are made anew,
// never opened through an entry of that name already there, and read only when they are plain
// files: a link there, perhaps out of the drive, is never followed.
#include <filesystem>
#include <string>
#include <string_view>

namespace dos::detail {

// Creates `path` with exactly these bytes. False, with nothing left behind, when it cannot.
bool WriteOwnFile(const std::filesystem::path& path, std::string_view bytes);
// The bytes of `path`; false when it is missing, not a plain file (a link, say) or unreadable.
bool ReadOwnFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace dos::detail
