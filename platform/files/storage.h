#pragma once
// Where the desktop's disk and the page's store behave differently, one function each, with a
// version for each: storage_disk.cpp here, platform/web/storage_page.cpp for the page (its
// files live in memory and go into the browser's IndexedDB, see web_storage.h).
#include <sys/types.h>

#include <string>

namespace dos {

// renameat: `from` takes the place of `to`. On the page's in-memory file system the file it
// replaces is deleted first: there a name renamed over would otherwise find the replaced file
// again once the new one is deleted.
int RenameOver(int fromDirFd, const char* from, int toDirFd, const char* to);

// fsync of a new file's bytes, before it is renamed into place. On the page an fsync writes
// what changed into the browser's store and waits for it; a new file under its passing name is
// not worth keeping there, so nothing is done: the store gets the file once its name is in
// place (FlushFolderOfNewName).
int FlushFileData(int fd);

// The flush of the folder open as `dirFd` once its new file `name` has taken its name. On a
// disk a folder that cannot be flushed does not undo the name. On the page that flush is the
// file's write into the browser's store: a file that did not get there throws
// FileError(name, "not stored: ..."), so that the caller never reports it saved.
void FlushFolderOfNewName(int dirFd, const std::string& name);

// Where the data of the file open as `fd` (`size` bytes) starts at or after `at`, and where
// the hole after the data at `at` starts: lseek's SEEK_DATA and SEEK_HOLE, so that a copy
// keeps a sparse file's holes. `size` when there is no more data or no hole before the end.
// The page's files know no holes: all of a file is data.
off_t DataStartFrom(int fd, off_t at, off_t size);
off_t HoleStartFrom(int fd, off_t at, off_t size);

}  // namespace dos
