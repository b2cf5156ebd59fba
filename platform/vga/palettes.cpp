// The palettes. The colour-blind ones were made against a simulation of each deficiency
// (Machado, Oliveira and Fernandes 2009, at full severity) and CIEDE2000: every pair of
// colours the game relies on (each diamond and enemy against the backgrounds the worlds use,
// lava and water, the glyphs alike but for their colour, the status line, the dialogs) stands
// at least 20 apart as the player sees it, and as anyone else sees it too; the palette test
// (tests/assists/palette_test.cpp) holds them to it with its own simulation and difference.
#include "platform/vga/palettes.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"
#include "platform/vga/vga_palette.h"

namespace dos {
namespace {

constexpr NamedPalette kPalettes[] = {
    {"vga", "VGA", kVgaPalette},
    // Red and green look alike: the reds become Okabe and Ito's vermilion (a lighter
    // orange-red for the diamonds, light red enemies and lava, and a dark one for the lava's
    // ground and the hearts), the greens their bluish green, cyan their sky blue (the player
    // and the water), the light blue of the bombs lighter still, the magenta of the worlds'
    // grounds a dark reddish purple, and yellow theirs. Okabe and Ito, "Color Universal
    // Design" (2002), the set Wong gave in Nature Methods 8:441 (2011). Each colour was then
    // moved a few units in CIELAB, no more, until every pair stood 20 apart under deuteranopia.
    {"deuteranopia", "Deuteranopia",
     {
         0x000000,  // 0 black
         0x0000AA,  // 1 blue, as VGA's: water's ground, the dialogs' and three worlds'
         0x0B9C7F,  // 2 bluish green: the walls, the tally's box
         0x56B4E9,  // 3 sky blue: the player, the water
         0x872A00,  // 4 dark vermilion: the lava's ground, the hearts
         0x6E3A7D,  // 5 dark reddish purple: two worlds' ground
         0xAA5500,  // 6 brown, as VGA's
         0xAAAAAA,  // 7 light grey
         0x5B554A,  // 8 dark grey, a little warm: the grey enemy on blue
         0xA0C8FF,  // 9 light blue: the bombs
         0x66D9B0,  // 10 light bluish green
         0x9AD8F5,  // 11 light sky blue
         0xDA6103,  // 12 vermilion: the diamonds, the light red enemies, the lava
         0xCC79A7,  // 13 reddish purple
         0xFFF14D,  // 14 yellow: the yellow enemies, the dialogs' text
         0xFFFFFF,  // 15 white
     }},
    // Red looks dark and greenish: the same plan as for deuteranopia, with the vermilion of the
    // diamonds lighter and the green bluer, as protanopia darkens red further.
    {"protanopia", "Protanopia",
     {
         0x000000,  // 0 black
         0x0000AA,  // 1 blue
         0x1AA494,  // 2 bluish green, bluer
         0x56B4E9,  // 3 sky blue
         0x862900,  // 4 dark vermilion
         0x6D3A78,  // 5 dark reddish purple
         0xAA5500,  // 6 brown
         0xAAAAAA,  // 7 light grey
         0x59564D,  // 8 dark grey
         0xA0C8FF,  // 9 light blue
         0x66D9B0,  // 10 light bluish green
         0x9AD8F5,  // 11 light sky blue
         0xE16D19,  // 12 vermilion, lighter
         0xCC79A7,  // 13 reddish purple
         0xF0E442,  // 14 yellow
         0xFFFFFF,  // 15 white
     }},
    // Blue and green, and yellow and pink, look alike; red against cyan holds. VGA's own
    // colours mostly stand apart already: the blue goes violet, the magenta bluer, the dark
    // grey lighter (the grey enemy against blue), the brown and the light red a little warmer,
    // the light blue deeper, each only as far as the pairs needed under tritanopia.
    {"tritanopia", "Tritanopia",
     {
         0x000000,  // 0 black
         0x210095,  // 1 violet blue
         0x00AA00,  // 2 green
         0x00AAAA,  // 3 cyan
         0xA70000,  // 4 red
         0x8019B1,  // 5 purple
         0xC25900,  // 6 warmer brown
         0xAAAAAA,  // 7 light grey
         0x6E706B,  // 8 lighter dark grey
         0x4C68FF,  // 9 deeper light blue
         0x55FF55,  // 10 light green
         0x55FFFF,  // 11 light cyan
         0xF96A63,  // 12 warmer light red
         0xFF55FF,  // 13 light magenta
         0xFFFF55,  // 14 yellow
         0xFFFFFF,  // 15 white
     }},
    // For low vision: the grounds darker (blue, magenta, red), everything drawn on them
    // lighter (cyan, the light red, the greys), so that each glyph of play stands against its
    // ground at a contrast ratio of 3 or more (WCAG 2's figure for graphics) and every pair
    // the game relies on 25 apart in CIEDE2000.
    {"contrast", "High contrast",
     {
         0x000000,  // 0 black
         0x00007F,  // 1 dark blue
         0x00A000,  // 2 green
         0x00C9C2,  // 3 cyan
         0xB02020,  // 4 red
         0x600060,  // 5 dark magenta
         0xC08000,  // 6 light brown
         0xC0C0C0,  // 7 lighter grey
         0x808080,  // 8 mid grey
         0x8080FF,  // 9 light blue
         0x80FF80,  // 10 light green
         0xA0FFFF,  // 11 light cyan
         0xFF9A9A,  // 12 pale red
         0xFF80FF,  // 13 light magenta
         0xFFFF00,  // 14 yellow
         0xFFFFFF,  // 15 white
     }},
};

const NamedPalette* chosenPalette = nullptr;  // by ShowPalette

}  // namespace

std::span<const NamedPalette> Palettes() { return kPalettes; }

const NamedPalette& VgaPalette() { return kPalettes[0]; }

const NamedPalette& PaletteNamed(std::string_view name) {
  for (const NamedPalette& palette : kPalettes) {
    if (name == palette.name) return palette;
  }
  std::string names;
  for (const NamedPalette& palette : kPalettes) names += std::string(names.empty() ? "" : ", ") + palette.name;
  throw std::invalid_argument(std::string(kPaletteVariable) + ": no palette '" + ShownName(name) +
                              "' (there are " + names + ")");
}

const NamedPalette& PaletteFromEnvironment() {
  const char* name = std::getenv(kPaletteVariable);
  if (name == nullptr || *name == '\0') return VgaPalette();
  return PaletteNamed(name);
}

const NamedPalette& ShownPalette() {
  if (chosenPalette != nullptr) return *chosenPalette;
  try {
    return PaletteFromEnvironment();
  } catch (const std::invalid_argument&) {
    return VgaPalette();
  }
}

void ShowPalette(const NamedPalette& palette) { chosenPalette = &palette; }

}  // namespace dos
