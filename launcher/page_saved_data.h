#pragma once
// The page's way with the saved data's file: a download out, and in the file the player picks
// in the browser's picker or drops on the page (platform/web/web_files.h); Options says whether
// the browser keeps the page's store for good.
#include "launcher/saved_data_port.h"

namespace zv::web {

class PageSavedData : public launcher::SavedDataPort {
 public:
  std::string Export(const std::string& name, const std::string& bytes) override;
  std::optional<launcher::ChosenFile> Choose() override;
  std::string StorageLine() override;
  void KeepStorage() override;
};

}  // namespace zv::web
