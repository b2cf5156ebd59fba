/*
 * Runs the two dialogs that hand the player's data out through a port and take it back in. An
 * import goes choose, parse, plan, ask, write, and each step before the write can end it with
 * nothing changed. The plan points into the parsed files, so these stay alive and untouched until
 * the end.
 */
#include "launcher/saved_data_screen.h"

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "launcher/saved_data.h"
#include "launcher/screens.h"
#include "platform/machine.h"

namespace zv::launcher {
namespace {

std::string Counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "2 saves, 3 settings, 1 pack (10 files), 4 demos"
std::string Contents(const std::vector<const SavedFile*>& files) {
  std::map<std::string, std::size_t> kinds;
  std::map<std::string, bool> packs;
  for (const SavedFile* file : files) {
    ++kinds[file->kind];
    // The name up to the slash is the pack, counted once: ZVMain/001LEV.DAT and ZVMain/002LEV.DAT
    // give "1 pack (2 files)".
    if (file->kind == "pack") packs[file->name.substr(0, file->name.find('/'))] = true;
  }
  std::string text;
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (kinds["save"]) add(Counted(kinds["save"], "save", "saves"));
  if (kinds["setting"]) add(Counted(kinds["setting"], "settings file", "settings files"));
  if (kinds["pack"]) add(Counted(packs.size(), "pack", "packs") + " (" + Counted(kinds["pack"], "file", "files") + ")");
  if (kinds["demo"]) add(Counted(kinds["demo"], "demo file", "demo files"));
  return text.empty() ? "nothing" : text;
}

}  // namespace

void ExportSavedData(SavedDataPort& port) {
  // Taken once, so the file's name and the time written inside it agree.
  const std::string now = UtcText(std::time(nullptr));
  const std::vector<SavedFile> files = CollectSavedData(dos::M().folder);
  std::vector<const SavedFile*> all;
  for (const SavedFile& file : files) all.push_back(&file);
  try {
    const std::string where = port.Export(SavedDataFileName(now), SavedDataText(files, now));
    ShowMessage("Saved data exported", {Contents(all), "", "in " + ShownHostText(where)});
  } catch (const std::exception& error) {
    ShowMessage("Not exported", {ShownHostText(error.what())}, dos::kLightRed);
  }
}

bool ImportSavedData(SavedDataPort& port) {
  const dos::GameFolder& game = dos::M().folder;
  // Declared outside the try because the plan below keeps pointers to its elements.
  std::vector<SavedFile> files;
  std::string source;
  try {
    const std::optional<ChosenFile> chosen = port.Choose();
    if (!chosen) return false;
    source = chosen->name;
    files = ParseSavedData(chosen->bytes, chosen->name);
  } catch (const std::exception& error) {
    ShowMessage("Not imported", {ShownHostText(error.what()), "", "Nothing was changed."}, dos::kLightRed);
    return false;
  }
  const ImportPlan plan = PlanImport(game, files);
  if (plan.fresh.empty() && plan.replacing.empty()) {
    ShowMessage("Import saved data", {"Everything in it is here already."});
    return false;
  }
  bool replace = false;
  if (!plan.replacing.empty()) {
    std::string names;
    for (const SavedFile* file : plan.replacing) names += (names.empty() ? "" : ", ") + ShownSavedFile(*file);
    const std::vector<std::string> lines = Wrapped("These would replace yours: " + names, 52);
    ShowMessage("Import saved data", lines, dos::kYellow, "press a key to choose");
    std::vector<std::string> choices = {"Replace them", "Keep mine, take the rest", "Go back"};
    // With nothing new, keeping the player's own files would import nothing, so that choice goes.
    // "Replace them" stays at 0 and "Go back" stays last, which the tests below rely on for both
    // the long and the short list.
    if (plan.fresh.empty()) choices.erase(choices.begin() + 1);
    // The last choice, "Go back", is selected at first, so an Enter pressed too soon replaces
    // nothing.
    const int pick = ChooseFrom("Replace " + Counted(plan.replacing.size(), "file", "files") + " of yours?", choices,
                                static_cast<int>(choices.size()) - 1);
    if (pick < 0 || pick == static_cast<int>(choices.size()) - 1) return false;
    replace = pick == 0;
  } else if (ChooseFrom("Import " + Contents(plan.fresh) + "?", {"Import", "Go back"}) != 0) {
    return false;
  }
  // Only for the closing message: the same files Import is asked to write, the replacing ones just
  // when the player agreed.
  std::vector<const SavedFile*> taken = plan.fresh;
  if (replace) taken.insert(taken.end(), plan.replacing.begin(), plan.replacing.end());
  try {
    Import(game, plan, replace);
  } catch (const std::exception& error) {
    ShowMessage("Not all imported", {ShownHostText(error.what())}, dos::kLightRed);
    // True even after a failure: files written before it stay, and the settings may be among them,
    // so the caller has to read them again.
    return true;
  }
  ShowMessage("Imported", {Contents(taken), "from " + ShownHostText(source)});
  return true;
}

}  // namespace zv::launcher
