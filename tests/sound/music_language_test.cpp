// The music-string language: each string against the notes it makes, with their timer
// periods and their sounding and silent parts in timer cycles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/speaker/private/mml_parser.h"
#include "platform/speaker/private/pitch_table.h"
#include "platform/speaker/speaker.h"

namespace dos {
namespace {

// Keeping sounding and silent cycles apart catches a wrong articulation even when the whole length
// is right. The foreground flag is left out here and has its own test.
struct Heard {
  std::uint32_t period;  // 0: a rest
  Cycles sounding;
  Cycles silent;
  bool operator==(const Heard&) const = default;
};

// The silent part is whatever the sounding part leaves, so an odd cycle lands in the silence: a
// staccato quarter sounds 298295 and is silent for 596591 - 298295 = 298296.
std::vector<Heard> Hear(const std::vector<MusicNote>& notes) {
  std::vector<Heard> heard;
  for (const MusicNote& note : notes) heard.push_back({note.periodCycles, note.soundingCycles, note.lengthCycles - note.soundingCycles});
  return heard;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Heard's namespace;
// without it a failed row would print raw bytes.
void PrintTo(const Heard& h, std::ostream* os) { *os << "{" << h.period << ", " << h.sounding << ", " << h.silent << "}"; }

// A quarter at tempo 120 is half a second: 596,591 cycles, 7/8 of it sounding.
constexpr Heard kQuarterC4{1129, 522017, 74574};

struct LanguageCase {
  const char* music;
  std::vector<Heard> notes;
  const char* why;
};

// Fractions are dropped at each step. C4. lasts 596591 * 1.5 = 894886 cycles, 7/8 of that is
// 783025 sounding, and the 111861 left over is silent. Periods lose their remainders too: C goes
// 18078, 9039, 4519, 2259, 1129 from octave 0 to octave 4.
const LanguageCase kLanguage[] = {
    {"C", {kQuarterC4}, "octave 4, length 4, tempo 120, normal: the start values"},
    {"c", {kQuarterC4}, "letters in either case"},
    {"A", {{677, 522017, 74574}}, "A of octave 4: 10847 halved four times"},
    {"O2A", {{2711, 522017, 74574}}, "A of octave 2 is about 440 Hz"},
    {"O0C O6B", {{18078, 522017, 74574}, {150, 522017, 74574}}, "the two ends of the pitch table"},
    {"C+ C# D-", {{1063, 522017, 74574}, {1063, 522017, 74574}, {1063, 522017, 74574}}, "+, # and - name the same semitone"},
    {"L8C", {{1129, 261008, 37287}}, "L sets the length"},
    {"C8 C", {{1129, 261008, 37287}, kQuarterC4}, "a note's own length holds for that note alone"},
    {"C4.", {{1129, 783025, 111861}}, "a dot adds half"},
    {"C4..", {{1129, 913529, 130505}}, "a second dot adds a quarter more"},
    {"L1C...", {{1129, 3915128, 559304}}, "any number of dots"},
    {"L3C", {{1129, 696022, 99432}}, "length 3 is about 0.67 s"},
    {"L64C", {{1129, 32625, 4661}}, "the shortest length"},
    {"T255C", {{1129, 245654, 35094}}, "the fastest tempo"},
    {"T32L1C", {{1129, 7830256, 1118609}}, "the slowest tempo and the longest length"},
    {"MLC", {{1129, 596591, 0}}, "legato sounds the whole length"},
    {"MSC", {{1129, 298295, 298296}}, "staccato sounds half"},
    {"MS ML MN C", {kQuarterC4}, "the last mode wins"},
    {"P4", {{0, 0, 596591}}, "a pause is silence of its length"},
    {"P4.", {{0, 0, 894886}}, "a pause takes dots"},
    {"N0", {{0, 0, 596591}}, "note 0 is a rest of the current length"},
    {"N1 N49 N84", {{18078, 522017, 74574}, kQuarterC4, {150, 522017, 74574}}, "note numbers count semitones from C of octave 0"},
    {">C <<C", {{564, 522017, 74574}, {2259, 522017, 74574}}, "> and < step an octave"},
    {"O6>C O0<C", {{282, 522017, 74574}, {18078, 522017, 74574}}, "but not past 6 or 0"},
    {" C ,D; E ", {kQuarterC4, {1004, 522017, 74574}, {903, 522017, 74574}}, "blanks, commas and semicolons are skipped"},
    {"mb mf o3 l8 t120 ms e", {{1807, 149147, 149148}}, "commands in lower case"},
    {"MB T120 O3 L8", {}, "settings alone make no note"},
    {"", {}, "an empty string"},
};

TEST(MusicLanguage, StringsMakeTheseNotes) {
  for (const LanguageCase& c : kLanguage) {
    // Each row needs fresh settings: ParseMusic leaves its changes in the object, so an L8 or O6
    // from one row would otherwise spill into the next.
    MusicSettings settings;
    EXPECT_EQ(Hear(ParseMusic(c.music, settings)), c.notes) << '"' << c.music << "\": " << c.why;
  }
}

// A mode command marks the notes after it, not the whole string: C comes before any mode and takes
// the foreground default.
TEST(MusicLanguage, ModesMarkForegroundAndBackgroundNotes) {
  MusicSettings settings;
  std::vector<MusicNote> notes = ParseMusic("C MB D MF E", settings);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_TRUE(notes[0].foreground);
  EXPECT_FALSE(notes[1].foreground);
  EXPECT_TRUE(notes[2].foreground);
}

TEST(MusicLanguage, SettingsStayInForceForTheNextString) {
  MusicSettings settings;
  ParseMusic("MB ML T60 O2 L2", settings);
  EXPECT_EQ(settings.octave, 2);
  EXPECT_EQ(settings.length, 2);
  EXPECT_EQ(settings.tempo, 60);
  EXPECT_EQ(settings.articulation, Articulation::Legato);
  EXPECT_FALSE(settings.foreground);
  // Tempo 60, length 2: two seconds, legato; octave 2.
  std::vector<MusicNote> next = ParseMusic("C", settings);
  ASSERT_EQ(next.size(), 1u);
  // T60 makes a quarter one second and L2 doubles it to 2386364 cycles; legato makes sounding
  // equal to length, and 4519 is C's 18078 halved twice. The final false shows that MB carried
  // over too.
  EXPECT_EQ(next[0], (MusicNote{4519, 2386364, 2386364, false}));
}

TEST(MusicLanguage, PitchTableHalvesOnceAnOctave) {
  // Octave 0 as the table gives it; every octave above halves each period, dropping remainders.
  const std::uint32_t kOctaveZero[12] = {18078, 17016, 16070, 15225, 14463, 13559, 12761, 12052, 11418, 10847, 10220, 9642};
  for (int semitone = 0; semitone < 12; ++semitone) {
    std::uint32_t expected = kOctaveZero[semitone];
    for (int octave = 0; octave <= 6; ++octave) {
      EXPECT_EQ(PeriodCycles(octave, semitone), expected) << "octave " << octave << " semitone " << semitone;
      // Note numbers start at 1 because 0 is the rest, so octave 6 semitone 11 is 72 + 11 + 1 =
      // 84, the top of the range.
      EXPECT_EQ(NoteNumberPeriodCycles(octave * 12 + semitone + 1), expected);
      expected /= 2;
    }
  }
  EXPECT_NEAR(static_cast<double>(kTimerClockHz) / PeriodCycles(2, 9), 440.0, 0.5);  // A of octave 2
  EXPECT_NEAR(static_cast<double>(kTimerClockHz) / PeriodCycles(0, 0), 66.0, 0.1);
  // The dropped remainders leave this C slightly sharp: a period of 1129 gives about 1056.9 Hz,
  // where doubling 66 Hz four times gives 1056.
  EXPECT_NEAR(static_cast<double>(kTimerClockHz) / PeriodCycles(4, 0), 1057.0, 0.5);
}

struct ErrorCase {
  const char* music;
  const char* message;  // what the error says: the character and the fault
};

// Positions count from 1, blanks included, and point at the start of the refused command, so the X
// of "C D X" is character 5. "C++" fails at character 3 since C+ is already a complete note, and
// "L4." at its dot since L takes none. A very long number is reported as 1000000, not as typed.
const ErrorCase kErrors[] = {
    {"E+", "character 1 (\"E+\"): E cannot be raised a semitone"},
    {"CDB#", "character 3 (\"B#\"): B cannot be raised a semitone"},
    {"c-", "character 1 (\"c-\"): C cannot be lowered a semitone"},
    {"MB F-", "character 4 (\"F-\"): F cannot be lowered a semitone"},
    {"O7", "character 1 (\"O7\"): octave 7 is not in 0 to 6"},
    {"L0", "character 1 (\"L0\"): length 0 is not in 1 to 64"},
    {"L65", "character 1 (\"L65\"): length 65 is not in 1 to 64"},
    {"T31", "character 1 (\"T31\"): tempo 31 is not in 32 to 255"},
    {"T256", "character 1 (\"T256\"): tempo 256 is not in 32 to 255"},
    {"N85", "character 1 (\"N85\"): note number 85 is not in 0 to 84"},
    {"P0", "character 1 (\"P0\"): length 0 is not in 1 to 64"},
    {"C65", "character 1 (\"C65\"): length 65 is not in 1 to 64"},
    {"T99999999", "character 1 (\"T99999999\"): tempo 1000000 is not in 32 to 255"},
    {"O", "character 1 (\"O\"): needs a number (octave)"},
    {"L C", "character 1 (\"L \"): needs a number (length)"},
    {"C D X", "character 5 (\"X\"): unknown command"},
    {"MX", "character 1 (\"MX\"): unknown command"},
    {"C M", "character 3 (\"M\"): unknown command"},
    {"C++", "character 3 (\"+\"): unknown command"},
    {"L4.", "character 3 (\".\"): unknown command"},
};

TEST(MusicLanguage, StringsThatBreakTheRulesSayWhatAndWhere) {
  for (const ErrorCase& c : kErrors) {
    MusicSettings settings;
    // Moves all five settings off their start values, so a refusal that reset them to the defaults
    // would show in the comparison below.
    ParseMusic("O2 L8 T90 MS MB", settings);
    const MusicSettings before = settings;
    try {
      ParseMusic(c.music, settings);
      ADD_FAILURE() << '"' << c.music << "\" was accepted";
    } catch (const MusicError& error) {
      // Wrapping what() in a std::string makes this compare text; two plain char pointers would be
      // compared by address.
      EXPECT_EQ(std::string(error.what()), c.message) << '"' << c.music << '"';
    }
    EXPECT_EQ(settings, before) << '"' << c.music << "\": a refused string changes no setting";
  }
}

}  // namespace
}  // namespace dos
