#pragma once
// Options -> "Export saved data" and "Import saved data": the player's saves, settings, level
// packs and demos handed out as one file (saved_data.h), and such a file taken in, checked
// first, with a question before anything of the player's is replaced.
#include "launcher/saved_data_port.h"

namespace zv::launcher {

void ExportSavedData(SavedDataPort& port);
// True once anything was written (the launcher's settings are then read again).
bool ImportSavedData(SavedDataPort& port);

}  // namespace zv::launcher
