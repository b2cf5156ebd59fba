#pragma once
// A file written whole or not at all, and kept through a power cut: a new file made beside it
// under a name no one else uses, flushed to the disk, renamed over the old one, and the folder
// flushed too. Nothing already lying in the folder is written through: a link or a FIFO that
// someone left under any name is never opened.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/game_folder.h"

namespace dos {

// Writes `bytes` as the file `name` of the folder open as `dirFd`, whole or not at all.
// Throws FileError(name, reason) with the real error; the old file stays as it was then. On
// the page a store that would not take the file fails the write after the rename: the page
// has the new file, the store still the old one until the page's next try lands.
void WriteWholeFile(int dirFd, const std::string& name, std::string_view bytes);
// The same for a folder given by its path.
void WriteWholeFile(const std::filesystem::path& folder, const std::string& name, std::string_view bytes);

// Gives the file `from` the name `to` only while no entry of that name exists, and takes its
// old name away: a hard link, or where the file system keeps none (the page's), a new empty
// file of that name made and `from` renamed over it. Returns 0, or the error (EEXIST: the name
// is taken).
int NameNewFile(const std::filesystem::path& from, const std::filesystem::path& to);
// The same between folders open as `fromDirFd` and `toDirFd`.
int NameNewFileAt(int fromDirFd, const char* from, int toDirFd, const char* to);

// The prefix of the new files while they are written: ".zorb-dos-write.NAME.PID.XXXXXX". It
// starts like the interpreter's own files, so DIR never lists one; a file of a run that was
// killed is removed by the next write of the same name once its process is gone.
inline constexpr std::string_view kWholeFileTempPrefix = ".zorb-dos-write.";

}  // namespace dos
