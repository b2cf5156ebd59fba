/*
 * Turns settings and environment text into an Assists value, and that value back into settings or
 * into changes for a program's environment. StartAssists layers the defaults, the file and then
 * the environment, and hands the result on. HandAssistsOn keeps it in `inForce`, which
 * AssistsEnvironment reads, so a change in Options reaches later programs only once it is handed
 * on.
 */
#include "launcher/assist_settings.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "launcher/child_program.h"
#include "platform/clock/game_speed.h"
#include "platform/environment/variables.h"

namespace zv::launcher {
namespace {

// Set by StartAssists alone; it outlives later changes of the speech assist.
std::optional<dos::SpeechChoice> speechGivenAtStart;
Assists inForce;  // as last handed on

// A variable set to nothing counts as not given, so the file's value stands.
const char* Given(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Each assist read on its own: one spoilt leaves the others as they are.
template <class Read>
void ReadInto(const char* text, Read read) {
  if (text == nullptr) return;
  // The parser throws before the assignment is made, so the earlier value survives. Other
  // exceptions pass through.
  try {
    read(std::string(text));
  } catch (const std::invalid_argument&) {
    // the default stands
  }
}

void ReadFile(const LauncherSettings& settings, Assists& assists) {
  const auto value = [&](const char* name) {
    const auto kept = settings.find(name);
    return kept == settings.end() ? nullptr : kept->second.c_str();
  };
  ReadInto(value(kSpeedSetting), [&](const std::string& text) { assists.speedPercent = dos::ParseGameSpeed(text); });
  ReadInto(value(kPaletteSetting), [&](const std::string& text) { assists.palette = &dos::PaletteNamed(text); });
  ReadInto(value(kSpeechSetting), [&](const std::string& text) { assists.speech = dos::ParseSpeechChoice(text); });
}

}  // namespace

Assists AssistsOf(const LauncherSettings& settings) {
  Assists assists;
  ReadFile(settings, assists);
  return assists;
}

void KeepAssists(LauncherSettings& settings, const Assists& assists) {
  const auto keep = [&](const char* name, bool isDefault, const std::string& value) {
    if (isDefault) {
      // Erased, not just skipped: going from 70 back to 100 must not leave the old speed=70
      // behind.
      settings.erase(name);
    } else {
      settings[name] = value;
    }
  };
  keep(kSpeedSetting, assists.speedPercent == dos::kFullSpeedPercent, std::to_string(assists.speedPercent));
  // Palettes are compared by address, so the pointer must be to the shared palette object, not to
  // a copy.
  keep(kPaletteSetting, assists.palette == &dos::VgaPalette(), assists.palette->name);
  keep(kSpeechSetting, assists.speech.kind == dos::SpeechChoice::Kind::kOff, dos::SpeechChoiceText(assists.speech));
}

Assists StartAssists(const LauncherSettings& settings) {
  Assists assists = AssistsOf(settings);
  ReadInto(Given(dos::kSpeedVariable), [&](const std::string& text) { assists.speedPercent = dos::ParseGameSpeed(text); });
  ReadInto(Given(dos::kPaletteVariable), [&](const std::string& text) { assists.palette = &dos::PaletteNamed(text); });
  ReadInto(Given(dos::kSpeechVariable), [&](const std::string& text) {
    assists.speech = dos::ParseSpeechChoice(text);
    // Speech given as off still overrides the file, but is not remembered as a voice to switch on.
    if (assists.speech.kind != dos::SpeechChoice::Kind::kOff) speechGivenAtStart = assists.speech;
  });
  HandAssistsOn(assists);
  return assists;
}

Assists AssistsInForce() { return inForce; }

void HandAssistsOn(const Assists& assists) {
  inForce = assists;
  dos::ShowPalette(*assists.palette);
}

std::vector<std::string> AssistsEnvironment() {
  std::vector<std::string> changes;
  const auto hand = [&](const char* variable, bool isDefault, const std::string& value) {
    // A default is removed explicitly, or the child could inherit the value the launcher itself
    // was started with.
    changes.push_back(isDefault ? RemoveVariable(variable) : SetVariable(variable, value));
  };
  hand(dos::kSpeedVariable, inForce.speedPercent == dos::kFullSpeedPercent, std::to_string(inForce.speedPercent));
  hand(dos::kPaletteVariable, inForce.palette == &dos::VgaPalette(), inForce.palette->name);
  hand(dos::kSpeechVariable, inForce.speech.kind == dos::SpeechChoice::Kind::kOff, dos::SpeechChoiceText(inForce.speech));
  return changes;
}

int NextSpeed(int percent, int step) {
  if (step > 0) return std::min(dos::kFullSpeedPercent, percent + dos::kSpeedStepPercent);
  if (step < 0) return std::max(dos::kSlowestSpeedPercent, percent - dos::kSpeedStepPercent);
  // Step 0 is Enter: 60 gives 50, and 50 gives 100.
  return percent <= dos::kSlowestSpeedPercent ? dos::kFullSpeedPercent : percent - dos::kSpeedStepPercent;
}

const dos::NamedPalette& NextPalette(const dos::NamedPalette& palette, int step) {
  const auto palettes = dos::Palettes();
  const std::size_t count = palettes.size();
  std::size_t at = 0;
  while (at < count && &palettes[at] != &palette) ++at;
  // A palette that is not in the list starts again at the front.
  if (at == count) return palettes.front();
  // Adding count - 1 steps back without going below zero in unsigned arithmetic: with 4 palettes,
  // 0 goes to (0 + 4 + 3) % 4 = 3.
  return palettes[(at + count + (step < 0 ? count - 1 : 1)) % count];
}

dos::SpeechChoice SpeechWhenOn() { return speechGivenAtStart ? *speechGivenAtStart : dos::SpeechChoice{dos::SpeechChoice::Kind::kDispatcher, ""}; }

}  // namespace zv::launcher
