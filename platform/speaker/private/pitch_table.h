#pragma once
// The speaker's pitches as periods of the PC timer (1,193,182 Hz), octave by octave.
#include <array>
#include <cstdint>

namespace dos {

constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 6;
constexpr int kSemitonesPerOctave = 12;
constexpr int kHighestNoteNumber = 84;  // N 1 to 84 across the seven octaves; N 0 is a rest

// Octave 0, C up to B, in timer cycles: C is about 66 Hz.
constexpr std::array<std::uint32_t, kSemitonesPerOctave> kOctaveZeroPeriodCycles = {
    18078, 17016, 16070, 15225, 14463, 13559, 12761, 12052, 11418, 10847, 10220, 9642,
};

// The period of semitone 0-11 of an octave 0-6: octave 0's value halved once an octave,
// dropping remainders.
std::uint32_t PeriodCycles(int octave, int semitone);
// The period of note number 1-84 (N 1 is C of octave 0).
std::uint32_t NoteNumberPeriodCycles(int noteNumber);

}  // namespace dos
