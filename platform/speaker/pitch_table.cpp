/*
 * Derives the higher octaves' periods from the octave 0 table.
 */
#include "platform/speaker/private/pitch_table.h"

namespace dos {

std::uint32_t PeriodCycles(int octave, int semitone) {
  std::uint32_t period = kOctaveZeroPeriodCycles[static_cast<std::size_t>(semitone)];
  for (int i = 0; i < octave; ++i) period /= 2;
  return period;
}

std::uint32_t NoteNumberPeriodCycles(int noteNumber) {
  // N 46 is octave 3, semitone 9: 10847 halved three times is 1355.
  return PeriodCycles((noteNumber - 1) / kSemitonesPerOctave, (noteNumber - 1) % kSemitonesPerOctave);
}

}  // namespace dos
