#pragma once
// What a PLAY string sets and what stays in force for the strings played after it.
namespace dos {

enum class Articulation { Normal, Legato, Staccato };  // MN, ML, MS

struct MusicSettings {
  int octave = 4;
  int length = 4;    // 1/length of a whole note
  int tempo = 120;   // quarter notes a minute
  Articulation articulation = Articulation::Normal;
  bool foreground = true;
  bool operator==(const MusicSettings&) const = default;
};

}  // namespace dos
