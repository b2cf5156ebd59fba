#pragma once
// Files going out of the page and coming in: a file of the page's file system offered to the
// player as a download, and files the player drops on the page or chooses, put into
// kIncomingDir (a demo dropped goes straight into Demos instead: the page says so). Each file
// that comes in is announced by kKeyFileCame among the keys, so a screen that waits for a key
// sees it at once. And whether the browser keeps the page's store for good.
#include <filesystem>
#include <string>

namespace dos {

inline constexpr const char* kIncomingDir = "/tmp/zorb-incoming";
// The INKEY$ text the page puts among the keys when a file has come in (0xFE: no PC key's).
inline const std::string kKeyFileCame{"\0\xFE", 2};

// The browser saves `file` as `name` in the player's downloads.
void OfferDownload(const std::filesystem::path& file, const std::string& name);
// The browser's file chooser, for a file ending in `extension`; what is chosen comes in.
void ChooseFileToOpen(const std::string& extension);

// Whether the browser keeps the store for good (navigator.storage.persist, asked at the first
// save): 1 it does, 0 it may clear it, -1 not asked yet.
int StoragePersisted();
void AskToPersistStorage();

}  // namespace dos
