#pragma once
// Where the page keeps the game: drive C: in the browser's IndexedDB (Emscripten's IDBFS),
// kept across reloads, with the game folder C:\Kelvane\Zorb in it. The shipped files are
// inside the page (kShippedDir) and staged into the game folder where they are missing.
#include <filesystem>

namespace dos {

inline constexpr const char* kShippedDir = "/ship";
inline constexpr const char* kDriveDir = "/zorb/C";

// Mounts the store, waits for what it holds, stages the shipped files; returns the game folder.
std::filesystem::path OpenWebStorage();
// Everything the player made (saves, settings, packs, TEMP.DAT) removed; the shipped files
// staged again, and the store written.
void ClearWebStorage();
// Writes the store now (it is also written right after each file the game writes or removes,
// every second, and when the tab is hidden).
void SyncWebStorage();

}  // namespace dos
