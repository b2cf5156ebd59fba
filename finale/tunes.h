#pragma once
// The finale's two foreground tunes: one before play starts, the fanfare after a win.
#include <array>
#include <string_view>

namespace zv {

// Each string plays in foreground, so the next starts when it has ended.
inline constexpr std::array<std::string_view, 4> kOpeningTune = {
    "O1 MF ML L03 C+EDF C+EDF L08 CEDF",
    "O2 MF ML L09 C+EDF L24 CEDF",
    "O3 MF ML L15 C+ED",
    "O3 MF ML L03 F",
};

inline constexpr std::array<std::string_view, 4> kEndingFanfare = {
    "MF MS O3 L02 F L20 DFEG L07 DEF",
    "MF MN O4 L02 F L20 DFEG L07 DEF",
    "MF ML O4 L10 DEF EFG FGA",
    "MF MS O4 L02 A",
};

void PlayOpeningTune();
// After a won finale: the level redrawn without the boss, the player once more, the fanfare,
// and every diamond flag back to 1 for the launcher.
void PlayEnding();

}  // namespace zv
