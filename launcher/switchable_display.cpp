#include "launcher/switchable_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "launcher/launcher_settings.h"
#include "platform/environment/variables.h"
#include "platform/machine.h"
#include "platform/screen/text_screen.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_size.h"
#include "platform/vga/window_size.h"
#include "platform/window/display_choice.h"
#include "platform/window/window_display.h"
#include "platform/window/window_loan.h"

namespace zv::launcher {
namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Most terminals open at 80x24, a row short of the game's screen. With a desktop at hand, and
// no display asked for, the player is asked on the terminal as it is whether a window will do.
bool WindowWanted() {
  if (Set(dos::kDisplayVariable) || !(Set("DISPLAY") || Set("WAYLAND_DISPLAY"))) return false;
  if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) return false;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
  if (size.ws_col >= dos::kScreenCols && size.ws_row >= dos::kScreenRows) return false;
  std::cout << "The terminal is " << size.ws_col << "x" << size.ws_row << "; the game needs " << dos::kScreenCols << "x"
            << dos::kScreenRows << ". Open it in a window instead (Y/N)? " << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer == "y" || answer == "Y";
}

// The window as the player left it at the last launch, unless one is given.
void RememberedWindow() {
  if (Set(dos::kWindowVariable)) return;
  const LauncherSettings settings = ReadLauncherSettings(dos::M().folder);
  const auto kept = settings.find("window");
  if (kept != settings.end() && dos::ParseWindowState(kept->second)) ::setenv(dos::kWindowVariable, kept->second.c_str(), 1);
}

std::unique_ptr<dos::Display> OpenFirstDisplay() {
  RememberedWindow();
  try {
    return dos::OpenDisplay();
  } catch (const dos::DisplayError&) {
    if (!WindowWanted()) throw;
    // The runners started from here open the window too.
    ::setenv(dos::kDisplayVariable, "window", 1);
    return dos::OpenDisplay();
  }
}

bool TerminalChosen() {
  try {
    return dos::ChooseDisplay() == dos::DisplayKind::Terminal;
  } catch (const dos::DisplayError&) {
    return false;  // the program started next says what is wrong with the choice
  }
}

}  // namespace

SwitchableDisplay::SwitchableDisplay()
    : display_(OpenFirstDisplay()), onTerminal_(TerminalChosen()), startedOnTerminal_(onTerminal_) {}

SwitchableDisplay::~SwitchableDisplay() {
  display_.reset();
  startMode_.Restore();
}

void SwitchableDisplay::Present(const dos::TextScreen& screen) {
  if (display_) display_->Present(screen);
}

void SwitchableDisplay::Pump(dos::KeyBuffer& keys) {
  if (display_) display_->Pump(keys);
}

bool SwitchableDisplay::WaitForInput(std::chrono::nanoseconds timeout) {
  if (display_) return display_->WaitForInput(timeout);
  std::this_thread::sleep_for(timeout);
  return false;
}

void SwitchableDisplay::PutAway() {
  display_.reset();
  startMode_.Restore();
}

bool SwitchableDisplay::ReadyForProgram() {
  // A program started on a terminal made smaller at the menu would refuse it, and the game
  // in progress would end: it waits for the terminal to grow instead, or for the player to
  // go back.
  return !TerminalChosen() || dos::WaitUntilTerminalFits(STDIN_FILENO, STDOUT_FILENO);
}

std::function<void(int)> SwitchableDisplay::Lend() {
  if (!display_ || TerminalChosen()) return {};
  return dos::WindowLender(*display_);
}

std::string SwitchableDisplay::WindowState() const {
  const std::optional<dos::WindowState> state = display_ ? dos::WindowStateOf(*display_) : std::nullopt;
  return state ? dos::WindowStateText(*state) : "";
}

void SwitchableDisplay::TakeUp() {
  if (display_) return;
  // The display keeps the mode it finds to give back at the end: let that be the start's.
  startMode_.Restore();
  const bool terminal = TerminalChosen();
  if (terminal && !onTerminal_ && !dos::WaitUntilTerminalFits(STDIN_FILENO, STDOUT_FILENO)) {
    throw dos::DisplayError("the terminal is too small for the game", dos::kCannotStartStatus);
  }
  display_ = terminal ? std::make_unique<dos::TerminalDisplay>(STDIN_FILENO, STDOUT_FILENO, "", dos::WhileTooSmall{true})
                      : dos::OpenDisplay();
  onTerminal_ = terminal;
}

DisplayPlaces SwitchableDisplay::Places() const {
  DisplayPlaces places = FindDisplayPlaces();
  if (places.terminal && !dos::TerminalTooSmall(STDOUT_FILENO).empty()) places.terminalTooSmall = dos::TerminalSizeText(STDOUT_FILENO);
  places.startedOnTerminal = startedOnTerminal_;
  return places;
}

bool SwitchableDisplay::ShowsPalettes() const {
  const auto* terminal = dynamic_cast<const dos::TerminalDisplay*>(display_.get());
  return terminal == nullptr || terminal->TakesPalettes();
}

}  // namespace zv::launcher
