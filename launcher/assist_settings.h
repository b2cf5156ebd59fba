#pragma once
// The assists of the launcher's Options: the game speed, the colours and speech. Kept in
// Launcher.CFG ("speed=70", "palette=deuteranopia", "speech=1" or "speech=text:PATH") and
// handed to each program in its environment list (ZORB_SPEED, ZORB_PALETTE, ZORB_SPEECH),
// never set in the launcher's own. What the player set in the environment before starting the
// launcher holds for that run, until the player changes it in Options.
#include <string>
#include <vector>

#include "launcher/launcher_settings.h"
#include "platform/speech/speech_choice.h"
#include "platform/vga/palettes.h"

namespace zv::launcher {

inline constexpr char kSpeedSetting[] = "speed";
inline constexpr char kPaletteSetting[] = "palette";
inline constexpr char kSpeechSetting[] = "speech";

struct Assists {
  int speedPercent = 100;
  const dos::NamedPalette* palette = &dos::VgaPalette();
  dos::SpeechChoice speech;
  bool operator==(const Assists&) const = default;
};

// The file's assists; a value spoilt by hand is the default.
Assists AssistsOf(const LauncherSettings& settings);
// `settings` with `assists` in them; a default is left out.
void KeepAssists(LauncherSettings& settings, const Assists& assists);

// At the launcher's start: the assists in force, the environment's where it gives them
// (a bad one is left out: it would stop every program), else the file's, handed on. Remembers
// the speech the player gave, for Options' ON.
Assists StartAssists(const LauncherSettings& settings);
// The assists in force now, as last handed on.
Assists AssistsInForce();
// `assists` in force from now on: the launcher's own screen shows the palette, and every
// program started gets them (AssistsEnvironment).
void HandAssistsOn(const Assists& assists);
// The changes to a program's environment that hand it the assists in force
// (ChildSetup::environment): each variable set, or removed where its assist is the default.
std::vector<std::string> AssistsEnvironment();

// Options' steps. The speed: Enter a tenth slower, from half back to full; Left and Right
// (`step` -1 and +1) a tenth slower or faster, and no further than half or full.
int NextSpeed(int percent, int step);
// The palette after (or, for `step` -1, before) `palette`, round the list.
const dos::NamedPalette& NextPalette(const dos::NamedPalette& palette, int step);
// Speech switched on: the voice the player gave at the start (a file or terminal), or
// speech-dispatcher.
dos::SpeechChoice SpeechWhenOn();

}  // namespace zv::launcher
