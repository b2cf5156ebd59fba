/*
 * Puts the export into a folder of the player's and finds a file to import again. The import
 * gathers candidates from two folders, lets the player pick one or type a path, and returns its
 * bytes unparsed, so checking them falls to the caller. Errors of writing and reading pass through
 * as exceptions, which the screens calling it turn into messages.
 */
#include "launcher/saved_data_port.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "launcher/saved_data.h"
#include "launcher/screens.h"
#include "platform/files/regular_file.h"
#include "platform/files/whole_file.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kOffered = 6;       // files of saved data found, newest first
constexpr std::size_t kLongestPath = 60;  // what the box takes typed

// A HOME that is unset, empty or relative gives way to the current folder, so what is built on
// this is an absolute path.
fs::path Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? fs::path(home) : fs::current_path();
}

// Where a browser would put a download: ~/Downloads when there is one.
fs::path ExportFolder() {
  std::error_code ec;
  const fs::path downloads = Home() / "Downloads";
  return fs::is_directory(downloads, ec) ? downloads : Home();
}

class DesktopPort : public SavedDataPort {
 public:
  std::string Export(const std::string& name, const std::string& bytes) override {
    const fs::path folder = ExportFolder();
    dos::WriteWholeFile(folder, name, bytes);
    return (folder / name).string();
  }

  std::optional<ChosenFile> Choose() override {
    struct Found {
      fs::path path;
      fs::file_time_type time;
    };
    std::vector<Found> found;
    for (const fs::path& folder : {Home() / "Downloads", Home()}) {
      std::error_code ec;
      // A folder that cannot be opened sets `ec` and the loop ends at once; an entry's own error
      // is overwritten by increment, so one bad entry does not stop the listing.
      for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == kSavedDataExtension && it->is_regular_file(ec))
          found.push_back({it->path(), it->last_write_time(ec)});
      }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time > b.time; });
    if (found.size() > kOffered) found.resize(kOffered);
    std::vector<std::string> choices;
    for (const Found& file : found) choices.push_back(ShownHostPath(file.path.filename()));
    choices.push_back("Another file...");
    choices.push_back("Go back");
    const int pick = ChooseFrom("Import saved data", choices);
    if (pick < 0 || pick == static_cast<int>(choices.size()) - 1) return std::nullopt;
    fs::path path;
    // The files come first in `choices`: with two found, 0 and 1 are files, 2 asks for a path and
    // 3 goes back.
    if (pick < static_cast<int>(found.size())) {
      path = found[static_cast<std::size_t>(pick)].path;
    } else {
      const std::string typed = AskLine("Import saved data", "File", kLongestPath);
      if (typed.empty()) return std::nullopt;
      // A relative path counts from home, not from the current folder.
      path = fs::path(typed).is_absolute() ? fs::path(typed) : Home() / typed;
    }
    const std::string shown = path.string();
    return ChosenFile{shown, dos::ReadWholeRegularFile(AT_FDCWD, path, kSavedDataLimit, dos::FinalLink::Followed, shown,
                                                       "saved data", dos::Missing::CannotBeRead)};
  }
};

}  // namespace

SavedDataPort& DesktopSavedData() {
  static DesktopPort port;
  return port;
}

}  // namespace zv::launcher
