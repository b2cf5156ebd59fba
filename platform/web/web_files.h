#pragma once
// Files between the page and the player's computer: a download, the browser's file picker, a
// file dropped on the page, and whether the browser keeps the page's store for good. A file
// picked or dropped (one of saved data) waits in memory outside drive C: until it is taken.
#include <optional>
#include <string>

namespace dos {

struct IncomingFile {
  std::string name;  // as the player's computer named it
  std::string bytes;
};

// The browser downloads `bytes` as the file `name`.
void DownloadFile(const std::string& name, const std::string& bytes);
// Opens the browser's file picker for files ending `extension` (comes back at once).
void PickFile(const std::string& extension);
// The file picked or dropped since, taken, or none.
std::optional<IncomingFile> TakeIncomingFile();
// Whether the browser keeps the store for good (navigator.storage.persist, asked at the first
// save): 1 it does, 0 it may clear it, -1 not asked yet.
int StoragePersisted();
void AskToPersistStorage();

}  // namespace dos
