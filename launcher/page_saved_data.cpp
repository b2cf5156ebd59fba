#include "launcher/page_saved_data.h"

#include "launcher/saved_data.h"
#include "launcher/screens.h"
#include "platform/files/game_folder.h"
#include "platform/web/web_files.h"

namespace zv::web {

std::string PageSavedData::Export(const std::string& name, const std::string& bytes) {
  dos::DownloadFile(name, bytes);
  return "your browser's downloads";
}

std::optional<launcher::ChosenFile> PageSavedData::Choose() {
  dos::TakeIncomingFile();  // one dropped before is not taken for the one to pick now
  dos::PickFile(launcher::kSavedDataExtension);
  std::optional<dos::IncomingFile> file;
  const std::string key = launcher::ShowMessage(
      "Import saved data", {"Choose the file of saved data (.zvdata) in the browser's window, or drop it on the page."},
      dos::kWhite, "Esc: back", [&] { return (file = dos::TakeIncomingFile()).has_value(); });
  if (!file) return std::nullopt;
  return launcher::ChosenFile{file->name, file->bytes};
}

std::string PageSavedData::StorageLine() {
  switch (dos::StoragePersisted()) {
    case 1: return "Browser storage: kept for good";
    case 0: return "Browser storage: may be cleared";
    default: return "Browser storage: not asked yet";
  }
}

void PageSavedData::KeepStorage() { dos::AskToPersistStorage(); }

}  // namespace zv::web
