#pragma once
// Files the interpreter reads and writes, always by name inside a folder it holds open. Its
// own files (a copy in progress, the hidden-attribute record) are made anew, never opened
// through an entry of that name already there; and a file is read only when it is a plain
// file: a link there, perhaps out of the drive, is never followed, and a pipe or a device is
// never opened in a way that could wait.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files/unique_fd.h"

namespace dos::detail {

// `name` in the folder `dir`, opened for reading when it is a plain file (not a link, a pipe
// or a device); an invalid descriptor otherwise.
UniqueFd OpenPlainFile(int dir, const std::string& name);

// Creates `name` in `dir` with exactly these bytes. False, with nothing left behind, when it cannot.
bool WriteOwnFile(int dir, const std::string& name, std::string_view bytes);
// The bytes of `name` in `dir`; false when it is missing, not a plain file, unreadable or
// longer than `limit`.
bool ReadOwnFile(int dir, const std::string& name, std::string& bytes, std::size_t limit);

// Replaces (or creates) `hostName` in `dir`: a new file beside it, renamed over it, so a
// failure leaves the old file whole and removes the new one. From bytes, or streamed from
// `source` (a plain file opened for reading) in bounded chunks, its holes left holes.
bool ReplaceFile(int dir, const std::string& hostName, std::string_view bytes);
bool ReplaceFileFrom(int dir, const std::string& hostName, int source);

}  // namespace dos::detail
