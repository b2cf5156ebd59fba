#include "launcher/launcher.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_file.h"
#include "demo/splits.h"
#include "engine/number_text.h"
#include "engine/runner/hand_off_file.h"
#include "engine/runner/main_sequence.h"
#include "launcher/assist_settings.h"
#include "launcher/child_program.h"
#include "launcher/demo_shelf.h"
#include "launcher/demos_aside.h"
#include "launcher/demos_screen.h"
#include "launcher/display_setting.h"
#include "launcher/launcher_settings.h"
#include "launcher/level_packs.h"
#include "launcher/make_levels.h"
#include "launcher/recording.h"
#include "launcher/records.h"
#include "launcher/save_slots.h"
#include "launcher/saved_data_screen.h"
#include "launcher/screens.h"
#include "launcher/settings_file.h"
#include "launcher/shelf_keeper.h"
#include "launcher/splits_book.h"
#include "launcher/spoken.h"
#include "launcher/standing.h"
#include "platform/clock/game_speed.h"
#include "platform/display.h"
#include "platform/environment/variables.h"
#include "platform/host.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/vga/window_size.h"

namespace zv::launcher {
namespace {

ProgramRunner* programs = nullptr;  // set by RunLauncher for its whole run

// What every program started gets in its environment (they read no file of the launcher): the
// keys of play as the player bound them (ZORB_KEYS) and the volumes (ZORB_VOLUME), as last
// chosen, kept here even when Launcher.CFG could not take them (empty: the game's own), and
// the assists (AssistsEnvironment).
struct ForPrograms {
  std::string keys;
  std::string volumes;
} forPrograms;

std::vector<std::string> ProgramEnvironment() {
  std::vector<std::string> changes;
  for (const auto& [variable, value] :
       {std::pair{dos::kKeysVariable, &forPrograms.keys}, std::pair{dos::kVolumeVariable, &forPrograms.volumes}}) {
    changes.push_back(value->empty() ? RemoveVariable(variable) : SetVariable(variable, *value));
  }
  for (std::string& assist : AssistsEnvironment()) changes.push_back(std::move(assist));
  return changes;
}

std::string Trimmed(const std::string& number) {
  const std::size_t a = number.find_first_not_of(' ');
  const std::size_t b = number.find_last_not_of(' ');
  return a == std::string::npos ? "" : number.substr(a, b - a + 1);
}

// The statuses a program of the game ends with when the player stops it: Ctrl+C or a closed
// window (130), SIGHUP, SIGQUIT, SIGTERM. The player meant the whole game, not that program.
bool StoppedByThePlayer(const ChildResult& result) {
  if (!result.started) return false;
  for (int signal : {SIGINT, SIGHUP, SIGQUIT, SIGTERM}) {
    if (result.exitStatus == 128 + signal) return true;
  }
  return false;
}

// The window as the player left it, in a program of the game or the launcher's own: opened
// the same by the next program, and at the next launch (Launcher.CFG).
void KeepWindowState(const std::string& left) {
  if (!left.empty() && dos::ParseWindowState(left)) ::setenv(dos::kWindowVariable, left.c_str(), 1);
  const char* state = std::getenv(dos::kWindowVariable);
  if (state == nullptr || !dos::ParseWindowState(state)) return;
  try {
    LauncherSettings settings = ReadLauncherSettings(dos::M().folder);
    if (settings["window"] == state) return;
    settings["window"] = state;
    WriteLauncherSettings(dos::M().folder, settings);
  } catch (const std::exception&) {
    // Only a comfort: the window opens at its first size next time.
  }
}

}  // namespace

ProgramRunner& Programs() {
  static ChildProcessRunner children;
  return programs != nullptr ? *programs : children;
}

namespace {

// The page's launcher, whose runner keeps the game in the page's own store: nothing there to
// uninstall (it is cleared instead), and no quitting (a page is left by closing it).
bool InPage() { return !Programs().Uninstallable(); }

}  // namespace

// A program the player stopped stops the launcher too, with the same status: the terminal
// stays as that program gave it back, and nothing more is written.
ChildResult RunHandedOver(ScreenHandover& display, const std::string& program, const std::vector<std::string>& args,
                          const ChildSetup& setup) {
  dos::Machine& machine = dos::M();
  // A window stays open, as the player has it, and shows the program; a terminal is handed
  // over whole.
  ChildSetup handed = setup;
  // The start's own changes come after the launcher's: they win.
  handed.environment = ProgramEnvironment();
  handed.environment.insert(handed.environment.end(), setup.environment.begin(), setup.environment.end());
  handed.lendDisplay = display.Lend();
  const bool lent = static_cast<bool>(handed.lendDisplay);
  if (!lent) display.PutAway();
  ChildResult result;
  if (lent || display.ReadyForProgram()) {
    const bool installed = GameInstalled(machine.folder);
    result = Programs().Run(program, args, handed);
    if (StoppedByThePlayer(result)) throw dos::RunStopped{result.exitStatus};
    // Nothing goes into a game folder the program removed (the remover).
    if (!installed || GameInstalled(machine.folder)) KeepWindowState(lent ? display.WindowState() : result.windowState);
  } else {
    result.wentBack = true;
  }
  if (!lent) {
    try {
      display.TakeUp();
    } catch (const dos::DisplayError&) {
      // The display chosen in Options cannot be opened here: back to the one we started on.
      UseStartDisplay();
      display.TakeUp();
    }
  }
  machine.ClearKeys();
  return result;
}

namespace {

// Starts a program of the game with the screen handed over to it; false after showing why it
// failed.
bool RunWithScreen(ScreenHandover& display, const std::string& program, const std::vector<std::string>& args,
                   const ChildSetup& setup = {}) {
  const ChildResult result = RunHandedOver(display, program, args, setup);
  if (result.ok()) return true;
  if (result.wentBack) return false;  // the menu the player went back to says enough
  std::vector<std::string> lines = {program + " stopped (status " + std::to_string(result.exitStatus) + ")"};
  if (!result.started) lines = {program + " could not be started"};
  for (const std::string& line : Wrapped(result.report.empty() ? "no report" : result.report, 36)) {
    if (lines.size() < 6 && !line.empty()) lines.push_back(line);
  }
  ShowMessage("Something went wrong", lines, dos::kLightRed);
  return false;
}

// The run in progress, kept while the launcher runs, so that Continue goes on with it.
struct Run {
  Standing standing;
  std::optional<Standing> saved;  // what was last saved of it
  // Lives are not saved: a run is saved when its world, score and diamonds are.
  bool Saved() const {
    return saved && saved->worldNumber == standing.worldNumber && saved->score == standing.score &&
           saved->diamonds == standing.diamonds;
  }
  std::string label = kNewGameLabel;  // what its demos are named after: its save slot, or a new game
};

// A save slot as its line in a list: "File-B  Maximilian the Great  world 10  9999 points",
// every part whole, the parts of the three slots one under another.
std::string SlotLine(int slot, const std::optional<SavedGame>& game) {
  std::string line = std::string(kSlotFiles[static_cast<std::size_t>(slot)]) + "  ";
  if (!game) return line + kEmptySlot;
  std::string name = game->name;
  name.resize(std::max(name.size(), kSaveNameLength), ' ');
  std::string world = "world " + std::to_string(game->standing.worldNumber);
  world.resize(std::max<std::size_t>(world.size(), 8), ' ');
  std::string score = Trimmed(NumberText(game->standing.score));
  score.insert(0, score.size() < 4 ? 4 - score.size() : 0, ' ');
  return line + name + "  " + world + "  " + score + (game->standing.score == 1 ? " point" : " points");
}

std::vector<std::string> SlotLines(const dos::GameFolder& folder,
                                   std::vector<std::optional<SavedGame>>* games = nullptr) {
  std::vector<std::string> lines;
  for (int slot = 0; slot < static_cast<int>(kSlotFiles.size()); ++slot) {
    const std::optional<SavedGame> game = ReadSlot(folder, slot);
    lines.push_back(SlotLine(slot, game));
    if (games != nullptr) games->push_back(game);
  }
  return lines;
}

// The slot was saved into by another game since it was shown: true when the player saves over
// it all the same.
bool SaveOverChangedSlot(const dos::GameFolder& folder, int slot) {
  const auto saved = ReadSlot(folder, slot);
  const std::string now = saved ? saved->name + ", world " + std::to_string(saved->standing.worldNumber) : kEmptySlot;
  return ChooseFrom(std::string(kSlotFiles[static_cast<std::size_t>(slot)]) + " changed meanwhile: " + now,
                    {"Save over it", "Don't save"}, 1) == 0;
}

// True once the run is saved in a slot.
bool OfferSave(Run& run) {
  const dos::GameFolder& folder = dos::M().folder;
  const Standing& standing = run.standing;
  std::vector<std::string> choices = SlotLines(folder);
  std::array<SlotStamp, 3> shown;  // another launcher on the folder may save meanwhile
  for (int slot = 0; slot < 3; ++slot) shown[static_cast<std::size_t>(slot)] = StampOfSlot(folder, slot);
  choices.push_back("Don't save");
  const int slot = ChooseFrom("Save the game?", choices, 3);
  if (slot < 0 || slot > 2) return false;
  const std::string name =
      AskLine("Save into " + std::string(kSlotFiles[static_cast<std::size_t>(slot)]), "Your name", kSaveNameLength);
  if (name.empty()) return false;
  try {
    const SavedGame saving{CleanSaveName(name), standing};
    if (!WriteSlot(folder, slot, saving, &shown[static_cast<std::size_t>(slot)])) {
      if (!SaveOverChangedSlot(folder, slot)) return false;
      WriteSlot(folder, slot, saving);
    }
    run.saved = standing;
    ShowMessage("Saved", {"World " + std::to_string(standing.worldNumber) + " waits in " +
                          kSlotFiles[static_cast<std::size_t>(slot)]});
    return true;
  } catch (const std::exception& error) {
    ShowMessage("Not saved", {error.what()}, dos::kLightRed);
    return false;
  }
}

// Before a run that is not saved is left behind (a new game, a loaded one, quitting): true
// when it may go.
bool MayLeave(std::optional<Run>& run) {
  if (!run || run->Saved()) return true;
  for (;;) {
    const int pick = ChooseFrom("World " + std::to_string(run->standing.worldNumber) + " is not saved",
                                {"Save it", "Leave it unsaved", "Go back"});
    if (pick == 0 && OfferSave(*run)) return true;
    if (pick == 1) return true;
    if (pick == 2 || pick < 0) return false;
  }
}

constexpr char kPracticeSetting[] = "practice";
constexpr char kGhostSetting[] = "ghost";

bool SettingOn(const LauncherSettings& settings, const char* name) {
  const auto kept = settings.find(name);
  return kept != settings.end() && kept->second == "on";
}

// What Options hands a level's runner to help the player: practice, and the record's ghost.
struct PlayAids {
  std::vector<std::string> environment;        // ChildSetup's form: set, or a bare name removed
  std::optional<std::filesystem::path> ghost;  // the record's demo raced
};

PlayAids PlayAidsFor(const dos::GameFolder& folder, int world) {
  const LauncherSettings settings = ReadLauncherSettings(folder);
  PlayAids aids;
  aids.environment.push_back(SettingOn(settings, kPracticeSetting) ? SetVariable(dos::kPracticeVariable, "1")
                                                                   : RemoveVariable(dos::kPracticeVariable));
  if (SettingOn(settings, kGhostSetting)) {
    // The fastest win of the world among the runs this one is ranked with (played slower or
    // not), else the other's; its demo stands as long as the record.
    const RecordBook book = ReadRecords(folder);
    const auto held = book.table.find(world);
    const bool assisted = AssistsInForce().speedPercent < dos::kFullSpeedPercent;
    if (held != book.table.end()) {
      const std::optional<Record>& same = RecordOf(held->second, RecordKind{true, assisted});
      const std::optional<Record>& raced = same ? same : RecordOf(held->second, RecordKind{true, !assisted});
      if (raced) {
        const std::filesystem::path demo = DemosDir(folder) / raced->demo;
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(demo, ec))) aids.ghost = demo;
      }
    }
  }
  aids.environment.push_back(aids.ghost ? SetVariable(dos::kGhostVariable, aids.ghost->string())
                                        : RemoveVariable(dos::kGhostVariable));
  return aids;
}

// After a race: each diamond's split against the record's, the best of each kept for the
// world (a practice run's are not), and their sum.
void ShowSplits(const dos::GameFolder& folder, int world, const DemoEntry& played,
                const std::filesystem::path& record) {
  std::vector<long> splits, recorded;
  try {
    const Demo mine = ReadDemo(played.path, dos::FinalLink::Refused);
    const Demo theirs = ReadDemo(record, dos::FinalLink::Refused);
    splits = DiamondFrames(mine.log);
    recorded = DiamondFrames(theirs.log);
  } catch (const DemoError&) {
    return;  // nothing to show: the list says what is wrong with a demo
  }
  BestStretches bests = ReadBestStretches(folder);
  std::string kept;
  // Only runs that could hold a record keep their splits: neither practice nor a slowed game.
  const bool ranked = !played.summary.practice && !played.summary.assistedSpeed;
  if (ranked && TakeBestStretches(bests, world, splits)) {
    try {
      WriteBestStretches(folder, bests);
    } catch (const dos::FileError& error) {
      kept = std::string("Not kept: ") + error.what();
    }
  }
  std::vector<std::string> lines = SplitLines(splits, recorded, bests[world]);
  if (played.summary.practice) {
    lines.push_back("Practice: its splits are not kept.");
  } else if (played.summary.assistedSpeed) {
    lines.push_back("Played slower: its splits are not kept.");
  }
  if (!kept.empty()) lines.push_back(kept);
  ShowMessage("Splits, world " + std::to_string(world), lines);
}

// The run, level after level, until it is over, won or left for the menu (where Continue
// takes it up again).
void PlayGame(ScreenHandover& display, std::optional<Run>& run) {
  const dos::GameFolder& folder = dos::M().folder;
  std::string toldFault;  // why the levels are not recorded, once said
  for (;;) {
    Standing& standing = run->standing;
    try {
      folder.Write(kHandOffFile, HandOffBytes(standing));
    } catch (const std::exception& error) {
      ShowMessage("Cannot start the level", {error.what()}, dos::kLightRed);
      return;
    }
    const bool finale = standing.worldNumber >= kFinaleWorld;
    DemoTake take(folder, run->label);
    if (!take.fault().empty() && take.fault() != toldFault) {
      toldFault = take.fault();  // told once, not at every level
      ShowMessage("The game is not recorded", {take.fault()}, dos::kLightRed);
    }
    ChildSetup setup = take.Setup();
    const PlayAids aids = PlayAidsFor(folder, standing.worldNumber);
    setup.environment.insert(setup.environment.end(), aids.environment.begin(), aids.environment.end());
    const bool ran = RunWithScreen(display, finale ? "finale" : "world", {kLaunchSwitch}, setup);
    const std::optional<DemoEntry> played = take.Finish();
    if (!ran) return;
    if (aids.ghost && played) ShowSplits(folder, standing.worldNumber, *played, *aids.ghost);
    Standing after;
    try {
      after = ReadHandOffBytes(folder.Read(kHandOffFile));
    } catch (const std::exception& error) {
      ShowMessage("The level left no result", {error.what()}, dos::kLightRed);
      return;
    }
    const bool won = after.worldNumber > standing.worldNumber;
    standing = after;
    if (standing.livesLeft <= 0) {
      run.reset();
      ShowMessage("GAME OVER", {"Score: " + Trimmed(NumberText(after.score)), "", "The worlds will wait for you."},
                  dos::kLightRed);
      return;
    }
    if (won && standing.worldNumber > kFinaleWorld) {
      run.reset();
      ShowMessage("VICTORY!",
                  {"The throne has fallen.", "Zorb is free!", "", "Final score: " + Trimmed(NumberText(after.score))},
                  dos::kYellow);
      return;
    }
    if (won) {
      for (;;) {
        const int pick = ChooseFrom("World " + std::to_string(standing.worldNumber - 1) + " cleared!",
                                    {"On to world " + std::to_string(standing.worldNumber), "Save the game",
                                     "Save and stop", "Back to the menu"});
        if (pick == 0) break;
        if (pick == 1) OfferSave(*run);
        if (pick == 2 && OfferSave(*run)) return;
        if (pick == 3 || pick < 0) return;
      }
    } else {
      const int pick = ChooseFrom("Lives left: " + std::to_string(standing.livesLeft),
                                  {"Try world " + std::to_string(standing.worldNumber) + " again", "Back to the menu"});
      if (pick != 0) return;
    }
  }
}

constexpr char kKeysSetting[] = "keys";

// The keys of play as the player bound them (Launcher.CFG), else the game's own.
dos::KeyBindings CurrentBindings() {
  const LauncherSettings settings = ReadLauncherSettings(dos::M().folder);
  const auto kept = settings.find(kKeysSetting);
  try {
    if (kept != settings.end()) return dos::ParseBindings(kept->second);
  } catch (const std::invalid_argument&) {
    // A file spoilt by hand: the game's own keys, until the player binds them again.
  }
  return dos::DefaultKeyBindings();
}

// The runners get the bindings through their environment (ProgramEnvironment).
void HandKeysToRunners(const dos::KeyBindings& bindings) {
  forPrograms.keys = bindings == dos::DefaultKeyBindings() ? "" : dos::BindingsText(bindings);
}

// "Walk left ............ Left or J", 34 wide.
std::string BindingLine(const dos::KeyBindings& bindings, std::size_t action) {
  std::string keys;
  for (const std::string& key : bindings[action]) keys += (keys.empty() ? "" : " or ") + dos::KeyName(key);
  std::string line = dos::KeyActions()[action].label;
  line.resize(std::max<std::size_t>(line.size() + 1, 34 - std::min<std::size_t>(keys.size(), 33)), ' ');
  return line + keys;
}

// A key pressed at a binding's prompt.
struct KeyAnswer {
  enum class Kind { kKey, kEnter, kCancel, kUnbindable } kind;
  std::string key;  // for kKey: its INKEY$ text
};

KeyAnswer AskForKey(const std::string& heading, const std::vector<std::string>& prompt) {
  const std::string key = ShowMessage(heading, prompt, dos::kWhite, "Esc cancels");
  if (key == dos::kKeyEsc) return {KeyAnswer::Kind::kCancel, ""};
  if (key == dos::kKeyEnter) return {KeyAnswer::Kind::kEnter, ""};
  const auto bound = dos::KeyOfName(dos::KeyName(key));
  if (!bound || dos::KeyName(*bound) != dos::KeyName(key)) return {KeyAnswer::Kind::kUnbindable, ""};
  return {KeyAnswer::Kind::kKey, *bound};
}

// Options -> Keys: each action on one or two keys of the player's choosing.
void ChangeKeys() {
  dos::KeyBindings bindings = CurrentBindings();
  const std::size_t count = dos::kKeyActionCount;
  int selected = 0;
  for (;;) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < count; ++i) items.push_back(BindingLine(bindings, i));
    items.push_back("The game's own keys");
    items.push_back("Done");
    selected = ChooseFrom("Keys", items, selected);
    if (selected < 0 || selected == static_cast<int>(count) + 1) break;
    if (selected == static_cast<int>(count)) {
      bindings = dos::DefaultKeyBindings();
      continue;
    }
    const auto action = static_cast<std::size_t>(selected);
    const char* label = dos::KeyActions()[action].label;
    std::vector<std::string> keys;
    for (const std::vector<std::string>& prompt :
         {std::vector<std::string>{"Press its key,", "or Enter to keep it as it is."},
          std::vector<std::string>{"Press a second key,", "or Enter for none."}}) {
      const KeyAnswer answer = AskForKey(label, prompt);
      if (answer.kind == KeyAnswer::Kind::kCancel) keys.clear();  // the action keeps its keys
      if (answer.kind == KeyAnswer::Kind::kCancel || answer.kind == KeyAnswer::Kind::kEnter) break;
      const std::string& key = answer.key;
      std::string refusal;
      if (answer.kind == KeyAnswer::Kind::kUnbindable) refusal = "That key cannot be bound.";
      if (const auto other = dos::ActionOfKey(bindings, key, action); refusal.empty() && other) {
        refusal = dos::KeyName(key) + " is " + dos::KeyActions()[*other].label + "'s key.";
      }
      if (!refusal.empty()) {
        ShowMessage("Not bound", {refusal, "Bind that one elsewhere first."}, dos::kLightRed);
        keys.clear();
        break;
      }
      if (keys.empty() || keys.front() != key) keys.push_back(key);
    }
    if (!keys.empty()) bindings[action] = keys;
  }
  HandKeysToRunners(bindings);
  try {
    LauncherSettings settings = ReadLauncherSettings(dos::M().folder);
    if (bindings == dos::DefaultKeyBindings()) {
      settings.erase(kKeysSetting);
    } else {
      settings[kKeysSetting] = dos::BindingsText(bindings);
    }
    WriteLauncherSettings(dos::M().folder, settings);
  } catch (const std::exception& error) {
    ShowMessage("Keys not kept", {error.what()}, dos::kLightRed);
  }
}

// The keys of play as they are bound, with the keys of the menus and the window.
void ShowControls(const dos::KeyBindings& bindings) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < dos::kKeyActionCount; ++i) lines.push_back(BindingLine(bindings, i));
  lines.emplace_back();
  if (InPage()) {
    lines.push_back("Alt+Enter or the Full screen button switches full screen.");
  } else {
    lines.insert(lines.end(), {"Window: Alt+Enter full screen,", "F12 a picture.", "Ctrl+C ends the game."});
  }
  ShowMessage("Controls", lines);
}

void LoadGame(ScreenHandover& display, std::optional<Run>& run) {
  std::vector<std::optional<SavedGame>> games;
  const std::vector<std::string> choices = SlotLines(dos::M().folder, &games);
  const int slot = ChooseFrom("Load Game", choices);
  if (slot < 0) return;
  if (!games[static_cast<std::size_t>(slot)]) {
    ShowMessage("Load Game", {"That slot is empty."});
    return;
  }
  if (!MayLeave(run)) return;
  Standing standing = games[static_cast<std::size_t>(slot)]->standing;
  standing.livesLeft = kStartLives;
  run = Run{standing, standing, kSlotFiles[static_cast<std::size_t>(slot)]};
  PlayGame(display, run);
}

// The display choice after `current` among those that can work, round the list.
std::string NextDisplayChoice(const std::string& current, const std::vector<std::string>& choices) {
  if (choices.empty()) return current;  // nothing can show the game but what shows it now
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i] == current) return choices[(i + 1) % choices.size()];
  }
  return choices.front();
}

constexpr char kDisplaySetting[] = "display";

// The launcher's own display goes over to `choice` at once; when that cannot open, it stays
// on `before`, and one line says so. Returns the choice in use.
std::string SwitchDisplay(ScreenHandover& screen, const std::string& choice, const std::string& before) {
  screen.PutAway();
  UseDisplayChoice(choice);
  try {
    screen.TakeUp();
    return choice;
  } catch (const dos::DisplayError&) {
    UseDisplayChoice(before);
    try {
      screen.TakeUp();
    } catch (const dos::DisplayError&) {
      UseStartDisplay();
      screen.TakeUp();
    }
    ShowMessage("Display not changed",
                {choice == "window" ? "The window could not be opened here." : "The terminal could not be used."},
                dos::kLightRed);
    return before;
  }
}

// A display remembered from an earlier launch, unless ZORB_DISPLAY says otherwise.
void UseRememberedDisplay(ScreenHandover& screen) {
  if (DisplayGivenAtStart()) return;
  const LauncherSettings settings = ReadLauncherSettings(dos::M().folder);
  const auto remembered = settings.find(kDisplaySetting);
  if (remembered == settings.end()) return;
  const auto workable = WorkableDisplayChoices(screen.Places());
  if (std::find(workable.begin(), workable.end(), remembered->second) == workable.end()) return;
  if (remembered->second != CurrentDisplayChoice()) SwitchDisplay(screen, remembered->second, CurrentDisplayChoice());
}

constexpr char kMusicVolumeSetting[] = "music-volume";
constexpr char kEffectsVolumeSetting[] = "effects-volume";
constexpr int kVolumeStep = 10;

// A volume of the launcher's settings, 0 to 100 per cent; 100 when unset or spoilt.
int VolumeSetting(const LauncherSettings& settings, const char* name) {
  const auto kept = settings.find(name);
  if (kept == settings.end()) return 100;
  const dos::Volumes read = dos::ParseVolumes(("music=" + kept->second).c_str());
  return read.musicPercent;
}

// The runners get the volumes through their environment (ProgramEnvironment), for their
// mixer's gains.
void HandVolumesToRunners(int music, int effects) {
  forPrograms.volumes =
      music == 100 && effects == 100 ? "" : "music=" + std::to_string(music) + " effects=" + std::to_string(effects);
}

void HandVolumesToRunners() {
  const LauncherSettings settings = ReadLauncherSettings(dos::M().folder);
  HandVolumesToRunners(VolumeSetting(settings, kMusicVolumeSetting), VolumeSetting(settings, kEffectsVolumeSetting));
}

// Enter steps a volume down by a tenth, and from silence back to full; Left and Right (`step`
// -1 and +1) a tenth down or up, and no further than silence or full.
int NextVolume(int volume, int step) {
  if (step > 0) return std::min(100, volume / kVolumeStep * kVolumeStep + kVolumeStep);
  if (volume <= 0) return step < 0 ? 0 : 100;
  return std::max(0, (volume - 1) / kVolumeStep * kVolumeStep);
}

// Options' Speech line: OFF, ON, or where the words are written.
std::string SpeechLine(const dos::SpeechChoice& speech) {
  if (speech.kind == dos::SpeechChoice::Kind::kOff) return "OFF";
  if (speech.kind == dos::SpeechChoice::Kind::kDispatcher) return "ON";
  std::string path = ShownHostText(speech.path);
  if (path.size() > 30) path = "..." + path.substr(path.size() - 27);
  return "ON, to " + path;
}

// Speech switched on or off at once, so the player hears Options go on; why, when it cannot.
void SwitchSpeech(dos::SpeechChoice speech) {
  const std::string why = StartSpeaking(speech);
  if (speech.kind != dos::SpeechChoice::Kind::kOff && !why.empty()) {
    ShowMessage("Speech", {"The game cannot speak:", ShownHostText(why)}, dos::kLightRed);
  }
}

// Settings that came in from elsewhere (an import) handed on as the player's own; speech stays
// as it is (an import never brings it: saved_data.h).
void ReadSettingsAgain() {
  HandKeysToRunners(CurrentBindings());
  HandVolumesToRunners();
  Assists assists = AssistsOf(ReadLauncherSettings(dos::M().folder));
  assists.speech = AssistsInForce().speech;
  HandAssistsOn(assists);
}

void Options(ScreenHandover& screen) {
  const dos::GameFolder& folder = dos::M().folder;
  Assists assists = AssistsInForce();
  bool toldTerminalColours = false;
  SoundChoices choices = ReadSoundChoices(folder);
  const LauncherSettings kept = ReadLauncherSettings(folder);
  int musicVolume = VolumeSetting(kept, kMusicVolumeSetting);
  int effectsVolume = VolumeSetting(kept, kEffectsVolumeSetting);
  // A page has one display: that line is left out there.
  const bool choosesDisplay = Programs().ChoosesDisplay();
  const std::vector<std::string> displays =
      choosesDisplay ? WorkableDisplayChoices(screen.Places()) : std::vector<std::string>{};
  const std::string before = CurrentDisplayChoice();
  std::string display = before;
  const bool wasRecording = RecordingDemos(folder);
  bool recording = wasRecording;
  bool practice = SettingOn(kept, kPracticeSetting);
  bool ghost = SettingOn(kept, kGhostSetting);
  enum class Line {
    kMusic,
    kMusicVolume,
    kEffects,
    kEffectsVolume,
    kDisplay,
    kRecording,
    kKeys,
    kPractice,
    kGhost,
    kSpeed,
    kColours,
    kSpeech,
    kExport,
    kImport,
    kStorage,
    kDone
  };
  int selected = 0;
  for (;;) {
    std::vector<std::pair<Line, std::string>> lines = {
        {Line::kMusic, std::string("Music:   ") + (choices.music ? "ON" : "OFF")},
        {Line::kMusicVolume, "Music volume:   " + std::to_string(musicVolume) + " %"},
        {Line::kEffects, std::string("Effects: ") + (choices.effects ? "ON" : "OFF")},
        {Line::kEffectsVolume, "Effects volume: " + std::to_string(effectsVolume) + " %"}};
    if (choosesDisplay) lines.emplace_back(Line::kDisplay, "Display: " + display);
    lines.emplace_back(Line::kRecording, std::string("Record demos: ") + (recording ? "ON" : "OFF"));
    lines.emplace_back(Line::kKeys, "Keys");
    lines.emplace_back(Line::kPractice, std::string("Practice: ") + (practice ? "ON" : "OFF"));
    lines.emplace_back(Line::kGhost, std::string("Ghost: ") + (ghost ? "ON" : "OFF"));
    lines.emplace_back(Line::kSpeed, "Speed:   " + std::to_string(assists.speedPercent) + " %");
    lines.emplace_back(Line::kColours, std::string("Colours: ") + assists.palette->label);
    lines.emplace_back(Line::kSpeech, "Speech:  " + SpeechLine(assists.speech));
    lines.insert(lines.end(), {{Line::kExport, "Export saved data"}, {Line::kImport, "Import saved data"}});
    if (const std::string kept = Programs().SavedData().StorageLine(); !kept.empty())
      lines.emplace_back(Line::kStorage, kept);
    lines.emplace_back(Line::kDone, "Done");
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const auto& [kind, text] : lines) texts.push_back(text);
    const Pick pick = ChooseOrStep("Options", texts, selected);
    selected = pick.index;
    const Line line = selected < 0 ? Line::kDone : lines[static_cast<std::size_t>(selected)].first;
    if (line == Line::kMusicVolume) musicVolume = NextVolume(musicVolume, pick.step);
    if (line == Line::kEffectsVolume) effectsVolume = NextVolume(effectsVolume, pick.step);
    if (line == Line::kMusic) choices.music = !choices.music;
    if (line == Line::kEffects) choices.effects = !choices.effects;
    if (line == Line::kRecording) recording = !recording;
    // The assists take effect at once: the launcher's own screen shows the colours, and speech
    // says the next line.
    if (line == Line::kSpeed) {
      assists.speedPercent = NextSpeed(assists.speedPercent, pick.step);
      HandAssistsOn(assists);
    }
    if (line == Line::kColours) {
      assists.palette = &NextPalette(*assists.palette, pick.step < 0 ? -1 : 1);
      HandAssistsOn(assists);
      if (!screen.ShowsPalettes() && !toldTerminalColours) {
        toldTerminalColours = true;
        ShowMessage("Colours",
                    {"This terminal keeps its own colours.",
                     "The palette shows in the window, in the page and in terminals that take palette changes."});
      }
    }
    if (line == Line::kSpeech) {
      const bool on = assists.speech.kind == dos::SpeechChoice::Kind::kOff;
      assists.speech = on ? SpeechWhenOn() : dos::SpeechChoice{};
      HandAssistsOn(assists);
      SwitchSpeech(assists.speech);
    }
    if (line == Line::kPractice) practice = !practice;
    if (line == Line::kGhost) ghost = !ghost;
    // Left and Right change the values in place; on the other lines they do nothing.
    if (pick.step != 0) continue;
    if (line == Line::kDisplay) {
      const std::string next = NextDisplayChoice(display, displays);
      if (next == display) {
        // Nothing else can open here: say why the other choices are not offered.
        std::vector<std::string> why;
        for (const std::string& other : DisplayChoices()) {
          const std::string reason = WhyNotDisplay(other, screen.Places());
          if (!reason.empty() && std::find(why.begin(), why.end(), reason) == why.end()) why.push_back(reason);
        }
        ShowMessage("Display", why);
      }
      display = next;
    }
    if (line == Line::kKeys) ChangeKeys();
    if (line == Line::kExport) ExportSavedData(Programs().SavedData());
    if (line == Line::kStorage) Programs().SavedData().KeepStorage();
    // What was imported stands: nothing of the screen's older choices is written over it.
    if (line == Line::kImport && ImportSavedData(Programs().SavedData())) return ReadSettingsAgain();
    if (line == Line::kDone) break;
  }
  HandVolumesToRunners(musicVolume, effectsVolume);
  if (display != before) display = SwitchDisplay(screen, display, before);
  try {
    if (recording != wasRecording) SetRecordingDemos(folder, recording);
    WriteSoundChoices(folder, choices);
    LauncherSettings settings = ReadLauncherSettings(folder);
    if (display == kDisplayAsStarted) {
      settings.erase(kDisplaySetting);
    } else {
      settings[kDisplaySetting] = display;
    }
    KeepAssists(settings, assists);
    for (const auto& [name, on] : {std::pair{kPracticeSetting, practice}, std::pair{kGhostSetting, ghost}}) {
      if (on) {
        settings[name] = "on";
      } else {
        settings.erase(name);
      }
    }
    for (const auto& [name, volume] :
         {std::pair{kMusicVolumeSetting, musicVolume}, std::pair{kEffectsVolumeSetting, effectsVolume}}) {
      if (volume == 100) {
        settings.erase(name);
      } else {
        settings[name] = std::to_string(volume);
      }
    }
    WriteLauncherSettings(folder, settings);
  } catch (const std::exception& error) {
    ShowMessage("Options not kept", {error.what()}, dos::kLightRed);
  }
}

// Level Packs: the packs there are and where they are kept, then the pack utility, which asks
// for a pack by its name (Esc goes back instead).
void LevelPacks(ScreenHandover& display) {
  const PackShelf shelf = FindLevelPacks(dos::M().folder.dir());
  std::vector<std::string> lines;
  if (!shelf.fault.empty()) {
    lines = {"The packs cannot be listed:", ShownHostText(shelf.fault)};
  } else {
    std::string names;
    for (const std::string& name : shelf.names) names += (names.empty() ? "" : ", ") + dos::ShownName(name);
    lines = {"The pack utility backs up the levels",
             "as a pack, or restores one by name.",
             "",
             "Your packs in " + std::string(kBackupsFolder) + ":",
             names.empty() ? "none yet" : names,
             ""};
    if (InPage()) {
      lines.push_back("This page keeps them in the browser, with your saved games.");
    } else {
      lines.push_back("On this computer they are in");
      lines.push_back(ShownHostPath(shelf.hostDir));
    }
  }
  for (;;) {
    const std::string key = ShowMessage("Level Packs", lines, dos::kWhite, "Enter: the pack utility   Esc: back");
    if (key == dos::kKeyEsc) return;
    if (key == dos::kKeyEnter) break;
  }
  RunWithScreen(display, "wadutil", {});
}

// Uninstall: the player says first what becomes of the demos, which are put aside so that the
// remover can take the game folder whole; then the remover. True once the game is gone.
bool Uninstall(ScreenHandover& display) {
  const dos::GameFolder& folder = dos::M().folder;
  // No check may run on a demo about to be put aside, nor write the index into it.
  if (ShelfKeeper* keeper = Keeper()) keeper->Stop();
  std::optional<DemosAside> aside;
  bool keep = false;
  std::error_code ec;
  if (std::filesystem::symlink_status(DemosDir(folder), ec).type() != std::filesystem::file_type::not_found) {
    if (const std::size_t demos = DemosToKeep(folder); demos > 0) {
      const std::string count = demos == 1 ? "1 demo" : std::to_string(demos) + " demos";
      const std::string them = demos == 1 ? "it" : "them";
      const int pick = ChooseFrom("Uninstall: your " + count,
                                  {"Keep " + them + " in " + std::string(kBackupsFolder) + "\\" + kDemosFolder,
                                   "Remove " + them + " with the game", "Go back"});
      if (pick < 0 || pick == 2) return false;
      keep = pick == 0;
    }
    try {
      aside.emplace(folder, BackupsHostDir(folder.dir()));
    } catch (const std::runtime_error& error) {
      ShowMessage("Not uninstalled", {"The demos cannot be put aside:", ShownHostText(error.what())}, dos::kLightRed);
      return false;
    }
  }
  try {
    RunWithScreen(display, "remover", {});
  } catch (...) {
    // Stopped: the demos go back only into a game that is still there.
    if (aside && !GameInstalled(folder)) aside->Keep();
    throw;
  }
  if (GameInstalled(folder)) {
    if (aside && !aside->PutBack()) {
      ShowMessage("Demos", {"Some demos could not go back; they are in", ShownHostPath(aside->dir())}, dos::kLightRed);
    }
    return false;
  }
  // Nothing more is written into the game folder: the game is gone.
  std::vector<std::string> lines = {"Zorbs Voyra has been removed."};
  if (aside && keep) {
    aside->Keep();
    lines.insert(lines.end(), {"", "Your demos are kept in " + std::string(kBackupsFolder) + "\\" + kDemosFolder + ",",
                               "on this computer in", ShownHostPath(aside->dir())});
  } else if (aside && !aside->Remove()) {
    lines.insert(lines.end(), {"", "Some demos could not be removed; they are in", ShownHostPath(aside->dir())});
  }
  ShowMessage("Uninstalled", lines);
  return true;
}

}  // namespace

int RunLauncher(ScreenHandover& display, const LaunchRequest& request) {
  ChildProcessRunner children;
  return RunLauncher(display, children, request);
}

namespace {

// What every start of the launcher does before its first screen; the assists it starts with.
Assists SetUpLauncher(ScreenHandover& display, ProgramRunner& runner) {
  programs = &runner;
  dos::Machine& machine = dos::M();
  // Menus and text fields take every key, however fast it comes or is pasted: the rule that
  // drops a key held down belongs to play, in the runners.
  constexpr std::size_t kMenuKeys = 256;
  machine.keys = dos::KeyBuffer(kMenuKeys, kMenuKeys);
  if (runner.ChoosesDisplay()) UseRememberedDisplay(display);
  HandKeysToRunners(CurrentBindings());
  HandVolumesToRunners();
  return StartAssists(ReadLauncherSettings(machine.folder));
}

struct LauncherDone {
  ~LauncherDone() {
    programs = nullptr;
    StopSpeaking();
  }
};

}  // namespace

int RunLevelEditorAlone(ScreenHandover& display, const std::optional<std::filesystem::path>& file) {
  ChildProcessRunner children;
  LauncherDone done;
  const Assists assists = SetUpLauncher(display, children);
  SwitchSpeech(assists.speech);
  int status = 0;
  if (file) {
    status = EditLevelFile(display, *file);
  } else {
    MakeLevels(display);
  }
  KeepWindowState(display.WindowState());
  dos::M().screen.Color(dos::kLightGrey, dos::kBlack);
  dos::M().screen.Cls();
  return status;
}

int RunLauncher(ScreenHandover& display, ProgramRunner& runner, const LaunchRequest& request) {
  LauncherDone done;
  const Assists assists = SetUpLauncher(display, runner);
  dos::Machine& machine = dos::M();
  // The demos' checks, behind every screen from here on.
  ShelfKeeper keeper(machine.folder);
  const KeeperInUse keeperInUse(keeper);
  DrawTitle();
  machine.ClearKeys();
  SwitchSpeech(assists.speech);
  std::optional<Run> run;
  int selected = 0;
  const bool uninstallable = runner.Uninstallable();
  // Asked on the command line (or by the page's link): done first, then the menu.
  if (request.watch) WatchDemoFile(display, *request.watch);
  if (request.watchLink) WatchLink(display, *request.watchLink);
  if (request.world) {
    run = Run{};
    run->standing.worldNumber = *request.world;
    PlayGame(display, run);
  }
  for (;;) {
    // A page has nothing to uninstall: Clear saved data instead.
    std::vector<std::string> items = {
        "New Game", "Load Game",   "Options",     "Demos",
        "Controls", "Level Packs", "Make Levels", uninstallable ? "Uninstall" : "Clear saved data",
        "Quit"};
    if (run) items.insert(items.begin(), "Continue: world " + std::to_string(run->standing.worldNumber));
    const int pick = ChooseFrom("Main Menu", items, std::min(selected, static_cast<int>(items.size()) - 1));
    if (pick >= 0) selected = pick;
    const std::string item = pick < 0 ? "Esc" : items[static_cast<std::size_t>(pick)];
    // Back from a run, the choice is on Continue (or on New Game once the run is over).
    if (item.rfind("Continue", 0) == 0) {
      PlayGame(display, run);
      selected = 0;
    } else if (item == "New Game") {
      if (!MayLeave(run)) continue;
      run = Run{};
      PlayGame(display, run);
      selected = 0;
    } else if (item == "Load Game") {
      LoadGame(display, run);
      if (run) selected = 0;
    } else if (item == "Options") {
      Options(display);
    } else if (item == "Demos") {
      ShowDemos(display);
    } else if (item == "Controls") {
      ShowControls(CurrentBindings());
    } else if (item == "Level Packs") {
      LevelPacks(display);
    } else if (item == "Make Levels") {
      MakeLevels(display);
    } else if (item == "Clear saved data") {
      // Saves, settings and restored packs go; the shipped levels are in the page itself.
      if (ChooseFrom("Clear saved data?", {"No, keep it", "Yes, clear it"}) == 1) {
        runner.ClearSavedData();
        run.reset();  // its TEMP.DAT went too
        HandKeysToRunners(CurrentBindings());
        HandVolumesToRunners();
        Assists cleared;
        cleared.speech = AssistsInForce().speech;  // whoever hears the game goes on hearing it
        HandAssistsOn(cleared);
        ShowMessage("Clear saved data", {"Saves, settings and packs cleared."});
      }
    } else if (item == "Uninstall") {
      if (Uninstall(display)) break;  // nothing is left to play
    } else if (InPage()) {
      // A page is left by closing it: Quit and Esc go back to the title, the run kept.
      ShowTitle();
    } else {
      // Quit, or Esc once the player says so; a run not saved is asked about first.
      const bool quitting = item != "Esc" || AskYesNo("Quit", "Quit the game? (Y/N)");
      if (quitting && MayLeave(run)) {
        KeepWindowState(display.WindowState());  // the window opens as the player left it next time
        break;
      }
    }
  }
  machine.screen.Color(dos::kLightGrey, dos::kBlack);
  machine.screen.Cls();
  return 0;
}

}  // namespace zv::launcher
