#pragma once
// Where the page keeps the game: drive C: in the browser's IndexedDB, kept across reloads, with
// the game folder C:\Kelvane\Zorb in it. The files live in memory; each file made, written,
// renamed or removed is put into the store (or deleted there) on its own, right after the
// change, and an fsync waits until what changed is there (web_storage.js). One tab keeps the
// game at a time: a second one waits until the first has gone. The shipped files are inside the
// page (kShippedDir) and staged into the game folder where they are missing.
#include <filesystem>
#include <string>
#include <vector>

namespace dos {

inline constexpr const char* kShippedDir = "/ship";
inline constexpr const char* kStoreDir = "/zorb";
inline constexpr const char* kDriveDir = "/zorb/C";

// Waits until no other tab keeps the game (the page says so meanwhile), fills drive C: from the
// store and stages the shipped files; returns the game folder. `sessionFiles` are the names
// of files that live only while the page is open (the hand-off between the launcher and a
// runner): they are never written into the store, so a full store does not stop play.
std::filesystem::path OpenWebStorage(const std::vector<std::string>& sessionFiles);
// Everything the player made (saves, settings, packs, demos) removed; the shipped files staged
// again, and the store written.
void ClearWebStorage();
// Writes what changed into the store now and waits for it; false when it did not get there
// (the page says why, and tries again).
bool SyncWebStorage();
// The game has ended: the last changes written, and another tab may keep the game.
void CloseWebStorage();

}  // namespace dos
