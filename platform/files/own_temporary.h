#pragma once
// Files and folders a process makes for itself while it runs (a playback's game folder, a
// replay's, a child's report): named PREFIX-PID-XXXXXX, so that the next start of the same
// program tells those of a process that is gone (killed before it could clean up) from those
// of one still running, and removes them.
#include <filesystem>
#include <string>
#include <string_view>

namespace dos {

// The system's temporary folder: TMPDIR when set, else /tmp. Throws FileError when TMPDIR
// names no folder.
std::filesystem::path TemporaryFolder();

// True when no process has that number any more.
bool ProcessIsGone(long pid);

// A new folder `in`/PREFIX-PID-XXXXXX; throws FileError.
std::filesystem::path MakeOwnFolder(const std::filesystem::path& in, std::string_view prefix);
// A new file `in`/PREFIX-PID-XXXXXX, open for writing (the descriptor is returned, its path in
// `path`); -1 with errno when it cannot be made.
int MakeOwnFile(const std::filesystem::path& in, std::string_view prefix, std::string& path);

// Removes what processes that are gone left in `in` under PREFIX-PID-XXXXXX: only this user's,
// never through a link (a link of that name is left alone).
void RemoveLeftBehind(const std::filesystem::path& in, std::string_view prefix);

}  // namespace dos
