#include "launcher/page_saved_data.h"

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "launcher/saved_data.h"
#include "launcher/screens.h"
#include "platform/files/game_folder.h"
#include "platform/files/regular_file.h"
#include "platform/files/whole_file.h"
#include "platform/web/web_files.h"

namespace zv::web {
namespace {

namespace fs = std::filesystem;

bool IsSavedDataFile(const fs::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == launcher::kSavedDataExtension;
}

// A file of saved data that came in (dropped on the page or chosen), taken out of the incoming
// folder; none when none waits there. Files of other kinds are left for those who take them.
std::optional<launcher::ChosenFile> TakeSavedDataThatCame() {
  std::error_code ec;
  for (fs::directory_iterator it(dos::kIncomingDir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path file = it->path();
    if (!IsSavedDataFile(file)) continue;
    const std::string name = file.filename().string();
    launcher::ChosenFile chosen{name, ""};
    try {
      chosen.bytes = dos::ReadWholeRegularFile(AT_FDCWD, file.string(), launcher::kSavedDataLimit,
                                               dos::FinalLink::Refused, name, "file of saved data");
    } catch (...) {
      fs::remove(file, ec);
      throw;
    }
    fs::remove(file, ec);
    return chosen;
  }
  return std::nullopt;
}

}  // namespace

std::string PageSavedData::Export(const std::string& name, const std::string& bytes) {
  const fs::path outgoing = fs::temp_directory_path();
  dos::WriteWholeFile(outgoing, name, bytes);
  dos::OfferDownload(outgoing / name, name);
  std::error_code ec;
  fs::remove(outgoing / name, ec);  // the browser has its bytes
  return "your browser's downloads";
}

std::optional<launcher::ChosenFile> PageSavedData::Choose() {
  // One dropped before, as the page said: "Options -> Import saved data takes it".
  if (auto waiting = TakeSavedDataThatCame()) return waiting;
  dos::ChooseFileToOpen(launcher::kSavedDataExtension);
  for (;;) {
    std::optional<launcher::ChosenFile> file;
    const std::string key = launcher::ShowMessage(
        "Import saved data",
        {"Choose the file of saved data (.zvdata) in the browser's window, or drop it on the page."}, dos::kWhite,
        "Esc: back", [&] { return (file = TakeSavedDataThatCame()).has_value(); });
    if (file) return file;
    if (key != dos::kKeyFileCame) return std::nullopt;  // another kind of file came: still waiting
  }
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
