#include "launcher/launcher.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runner/hand_off.h"
#include "engine/runner/main_sequence.h"
#include "engine/runner/number_text.h"
#include "launcher/child_program.h"
#include "launcher/display_setting.h"
#include "launcher/save_slots.h"
#include "launcher/screens.h"
#include "launcher/settings_file.h"
#include "launcher/standing.h"
#include "platform/display.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"

namespace zv::launcher {
namespace {

ProgramRunner* programs = nullptr;  // set by RunLauncher for its whole run
ProgramRunner& Programs() { return *programs; }

std::string Trimmed(const std::string& number) {
  const std::size_t a = number.find_first_not_of(' ');
  const std::size_t b = number.find_last_not_of(' ');
  return a == std::string::npos ? "" : number.substr(a, b - a + 1);
}

// Starts a program of the game with the screen handed over to it; false after showing why it
// failed.
bool RunWithScreen(ScreenHandover& display, const std::string& program, const std::vector<std::string>& args) {
  dos::Machine& machine = dos::M();
  display.PutAway();
  const ChildResult result = Programs().Run(program, args);
  try {
    display.TakeUp();
  } catch (const dos::DisplayError&) {
    // The display chosen in Options cannot be opened here: back to the one we started on.
    UseStartDisplay();
    display.TakeUp();
  }
  machine.ClearKeys();
  if (result.ok()) return true;
  std::vector<std::string> lines = {program + " stopped (status " + std::to_string(result.exitStatus) + ")"};
  if (!result.started) lines = {program + " could not be started"};
  std::string report = result.report.empty() ? "no report" : result.report;
  for (std::size_t at = 0; at < report.size() && lines.size() < 6; at += 36) lines.push_back(report.substr(at, 36));
  ShowMessage("Something went wrong", lines, 12);
  return false;
}

void OfferSave(const Standing& standing) {
  const dos::GameFolder& folder = dos::M().folder;
  std::vector<std::string> choices;
  for (int slot = 0; slot < 3; ++slot) {
    auto saved = ReadSlot(folder, slot);
    choices.push_back(std::string(kSlotFiles[static_cast<std::size_t>(slot)]) + ": " +
                      (saved ? saved->name + ", world " + std::to_string(saved->standing.worldNumber) : kEmptySlot));
  }
  choices.push_back("Don't save");
  const int slot = ChooseFrom("Save the game?", choices, 3);
  if (slot < 0 || slot > 2) return;
  const std::string name = AskLine("Save into " + std::string(kSlotFiles[static_cast<std::size_t>(slot)]), "Your name");
  if (name.empty()) return;
  try {
    WriteSlot(folder, slot, {CleanSaveName(name), standing});
    ShowMessage("Saved", {"World " + std::to_string(standing.worldNumber) + " waits in " + kSlotFiles[static_cast<std::size_t>(slot)]});
  } catch (const std::exception& error) {
    ShowMessage("Not saved", {error.what()}, 12);
  }
}

// One game, level after level, until it is over, won or left.
void PlayGame(ScreenHandover& display, Standing standing) {
  const dos::GameFolder& folder = dos::M().folder;
  for (;;) {
    try {
      folder.Write(kHandOffFile, HandOffBytes(standing));
    } catch (const std::exception& error) {
      ShowMessage("Cannot start the level", {error.what()}, 12);
      return;
    }
    const bool finale = standing.worldNumber >= kFinaleWorld;
    if (!RunWithScreen(display, finale ? "finale" : "world", {kLaunchSwitch})) return;
    Standing after;
    try {
      after = ReadHandOffBytes(folder.Read(kHandOffFile));
    } catch (const std::exception& error) {
      ShowMessage("The level left no result", {error.what()}, 12);
      return;
    }
    const bool won = after.worldNumber > standing.worldNumber;
    standing = after;
    if (standing.livesLeft <= 0) {
      ShowMessage("GAME OVER", {"Score: " + Trimmed(NumberText(standing.score)), "", "The worlds will wait for you."}, 12);
      return;
    }
    if (won && standing.worldNumber > kFinaleWorld) {
      ShowMessage("VICTORY!", {"The throne has fallen.", "Zorb is free!", "",
                               "Final score: " + Trimmed(NumberText(standing.score))}, 14);
      return;
    }
    if (won) {
      const int pick = ChooseFrom("World " + std::to_string(standing.worldNumber - 1) + " cleared!",
                                  {"On to world " + std::to_string(standing.worldNumber), "Save the game",
                                   "Back to the menu"});
      if (pick == 1) OfferSave(standing);
      if (pick == 2 || pick < 0) return;
    } else {
      const int pick = ChooseFrom("Lives left: " + std::to_string(standing.livesLeft),
                                  {"Try world " + std::to_string(standing.worldNumber) + " again", "Back to the menu"});
      if (pick != 0) return;
    }
  }
}

void LoadGame(ScreenHandover& display) {
  const dos::GameFolder& folder = dos::M().folder;
  std::vector<std::string> choices;
  std::vector<std::optional<SavedGame>> games;
  for (int slot = 0; slot < 3; ++slot) {
    games.push_back(ReadSlot(folder, slot));
    const auto& g = games.back();
    choices.push_back(std::string(kSlotFiles[static_cast<std::size_t>(slot)]) + ": " +
                      (g ? g->name + ", world " + std::to_string(g->standing.worldNumber) + ", " +
                               Trimmed(NumberText(g->standing.score)) + " points"
                         : kEmptySlot));
  }
  const int slot = ChooseFrom("Load Game", choices);
  if (slot < 0) return;
  if (!games[static_cast<std::size_t>(slot)]) {
    ShowMessage("Load Game", {"That slot is empty."});
    return;
  }
  Standing standing = games[static_cast<std::size_t>(slot)]->standing;
  standing.livesLeft = kStartLives;
  PlayGame(display, standing);
}

// The display choice after `current`, round the list.
std::string NextDisplayChoice(const std::string& current) {
  const auto& choices = DisplayChoices();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i] == current) return choices[(i + 1) % choices.size()];
  }
  return choices.front();
}

void Options() {
  const dos::GameFolder& folder = dos::M().folder;
  SoundChoices choices = ReadSoundChoices(folder);
  std::string display = CurrentDisplayChoice();
  const bool choosesDisplay = Programs().ChoosesDisplay();
  int selected = 0;
  for (;;) {
    std::vector<std::string> lines = {std::string("Music:   ") + (choices.music ? "ON" : "OFF"),
                                      std::string("Effects: ") + (choices.effects ? "ON" : "OFF")};
    if (choosesDisplay) lines.push_back("Display: " + display);
    lines.push_back("Done");
    selected = ChooseFrom("Options", lines, selected);
    const int done = static_cast<int>(lines.size()) - 1;
    if (selected == 0) choices.music = !choices.music;
    if (selected == 1) choices.effects = !choices.effects;
    if (choosesDisplay && selected == 2) display = NextDisplayChoice(display);
    if (selected == done || selected < 0) break;
  }
  if (choosesDisplay) UseDisplayChoice(display);
  try {
    WriteSoundChoices(folder, choices);
  } catch (const std::exception& error) {
    ShowMessage("Options not kept", {error.what()}, 12);
  }
}

}  // namespace

int RunLauncher(ScreenHandover& display) {
  ChildProcessRunner children;
  return RunLauncher(display, children);
}

int RunLauncher(ScreenHandover& display, ProgramRunner& runner) {
  programs = &runner;
  struct Done {
    ~Done() { programs = nullptr; }
  } done;
  dos::Machine& machine = dos::M();
  DrawTitle();
  machine.ClearKeys();
  int selected = 0;
  const bool uninstallable = runner.Uninstallable();
  for (;;) {
    selected = ChooseFrom("Main Menu",
                          {"New Game", "Load Game", "Options", "Level Packs",
                           uninstallable ? "Uninstall" : "Clear saved data", "Quit"},
                          selected);
    switch (selected) {
      case 0: PlayGame(display, Standing{}); break;
      case 1: LoadGame(display); break;
      case 2: Options(); break;
      case 3: RunWithScreen(display, "wadutil", {}); break;
      case 4:
        if (!uninstallable) {
          // Saves, settings and restored packs go; the shipped levels are in the page itself.
          if (ChooseFrom("Clear saved data?", {"No, keep it", "Yes, clear it"}) == 1) {
            runner.ClearSavedData();
            ShowMessage("Clear saved data", {"Saves, settings and packs cleared."});
          }
          break;
        }
        RunWithScreen(display, "remover", {});
        // Nothing is left to play once the game folder has gone.
        if (!std::filesystem::exists(machine.folder.dir() / "zorb.sfx")) return 0;
        break;
      default:
        machine.screen.Color(7, 0);
        machine.screen.Cls();
        return 0;
    }
  }
}

}  // namespace zv::launcher
