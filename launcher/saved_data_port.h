#pragma once
// Where the saved data's one file (saved_data.h) goes to and comes from: on the desktop a file
// in the player's downloads (or home) folder, and one they pick; in the page a download and a
// file the player picks or drops on the page (in_page_runner.h).
#include <optional>
#include <string>

namespace zv::launcher {

struct ChosenFile {
  std::string name;  // as the player knows it, for messages
  std::string bytes;
};

class SavedDataPort {
 public:
  virtual ~SavedDataPort() = default;
  // Hands `bytes` out as the file `name`; returns where it went, as the player is told it.
  // Throws dos::FileError.
  virtual std::string Export(const std::string& name, const std::string& bytes) = 0;
  // The file of saved data the player chooses, or none (they went back). Throws dos::FileError
  // for a file that cannot be read.
  virtual std::optional<ChosenFile> Choose() = 0;
  // Options' line on how the data is kept ("" where there is nothing to say), and what Enter
  // on it does.
  virtual std::string StorageLine() { return ""; }
  virtual void KeepStorage() {}
};

// The desktop's: exported into ~/Downloads (or ~), imported from a file found there or typed.
SavedDataPort& DesktopSavedData();

}  // namespace zv::launcher
