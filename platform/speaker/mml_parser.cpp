/*
 * Turns a music string into a list of notes, each with its period, its full length and the part of
 * it that sounds. One pass walks the string by a single position: a command letter picks a case,
 * and that case reads its own number and dots from there. Octave, length, tempo and mode commands
 * change the settings that later notes use; note letters, N and P append a note or a rest. A fault
 * throws MusicError, and the caller's settings change only once the whole string has parsed.
 */
#include "platform/speaker/private/mml_parser.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/files/game_folder.h"
#include "platform/speaker/private/pitch_table.h"
#include "platform/speaker/speaker.h"
#include "platform/text/ascii_upper.h"

namespace dos {
namespace {

constexpr int kShortestLength = 64;  // L, P and note lengths run from 1 to 64
constexpr int kSlowestTempo = 32;
constexpr int kFastestTempo = 255;
constexpr int kMostDigits = 6;  // more digits than any range needs: keeps the value in an int

// Semitones of the note letters A to G above their octave's C.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

struct Range {
  const char* what;
  int low;
  int high;
};
constexpr Range kOctaveRange{"octave", kLowestOctave, kHighestOctave};
constexpr Range kLengthRange{"length", 1, kShortestLength};
constexpr Range kTempoRange{"tempo", kSlowestTempo, kFastestTempo};
constexpr Range kNoteNumberRange{"note number", 0, kHighestNoteNumber};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// These may stand between commands, but inside one only spaces are skipped: "C 4" is one note of
// length 4, while "C,4" fails at the 4.
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == ';'; }

class Parser {
 public:
  Parser(std::string_view music, MusicSettings& settings) : music_(music), s_(settings) {}

  std::vector<MusicNote> Run() {
    std::vector<MusicNote> notes;
    for (;;) {
      while (pos_ < music_.size() && IsSeparator(music_[pos_])) ++pos_;
      if (pos_ >= music_.size()) return notes;
      start_ = pos_;
      char command = AsciiUpper(music_[pos_++]);
      switch (command) {
        case 'O':
          s_.octave = Number(kOctaveRange);
          break;
        case 'L':
          s_.length = Number(kLengthRange);
          break;
        case 'T':
          s_.tempo = Number(kTempoRange);
          break;
        case 'P': {
          // Length and dots both move pos_, and C++ fixes no order for a call's arguments, so the
          // length is read first in a statement of its own.
          int length = Number(kLengthRange);
          notes.push_back(Rest(length, Dots()));
          break;
        }
        case 'N': {
          int number = Number(kNoteNumberRange);
          int dots = Dots();
          notes.push_back(number == 0 ? Rest(s_.length, dots) : Tone(NoteNumberPeriodCycles(number), s_.length, dots));
          break;
        }
        case '>':
          // Stepping past the top octave stays there without a fault, unlike an O command with a
          // number out of range.
          s_.octave = std::min(s_.octave + 1, kHighestOctave);
          break;
        case '<':
          s_.octave = std::max(s_.octave - 1, kLowestOctave);
          break;
        case 'M':
          Mode();
          break;
        default:
          if (command >= 'A' && command <= 'G') {
            notes.push_back(Letter(command));
          } else {
            Fail("unknown command");
          }
      }
    }
  }

 private:
  // Quotes the text from the command's first character up to where reading stopped. "L4 T300"
  // reports character 4, with tempo 300 not in 32 to 255.
  [[noreturn]] void Fail(const std::string& fault) const {
    std::size_t end = std::max(pos_, start_ + 1);
    std::string fragment(music_.substr(start_, std::min(end, music_.size()) - start_));
    throw MusicError("character " + std::to_string(start_ + 1) + " (\"" + ShownName(fragment) + "\"): " + fault);
  }

  void SkipBlanks() {
    while (pos_ < music_.size() && music_[pos_] == ' ') ++pos_;
  }

  std::optional<int> OptionalNumber() {
    SkipBlanks();
    if (pos_ >= music_.size() || !IsDigit(music_[pos_])) return std::nullopt;
    int value = 0;
    int digits = 0;
    while (pos_ < music_.size() && IsDigit(music_[pos_])) {
      // Further digits are still consumed, so the fault quotes the whole number. Leading zeros
      // count too: 0000004 has seven digits and is refused.
      if (++digits <= kMostDigits) value = value * 10 + (music_[pos_] - '0');
      ++pos_;
    }
    if (digits > kMostDigits) value = 1'000'000;  // out of every range
    return value;
  }

  int InRange(int value, const Range& range) const {
    if (value < range.low || value > range.high) {
      Fail(std::string(range.what) + " " + std::to_string(value) + " is not in " + std::to_string(range.low) +
           " to " + std::to_string(range.high));
    }
    return value;
  }

  int Number(const Range& range) {
    std::optional<int> value = OptionalNumber();
    if (!value) Fail(std::string("needs a number (") + range.what + ")");
    return InRange(*value, range);
  }

  int Dots() {
    int dots = 0;
    for (SkipBlanks(); pos_ < music_.size() && music_[pos_] == '.'; SkipBlanks()) {
      ++dots;
      ++pos_;
    }
    return dots;
  }

  void Mode() {
    // The mode letter must follow at once: "M L" is a fault, though "L 4" is fine.
    if (pos_ >= music_.size()) Fail("unknown command");
    switch (AsciiUpper(music_[pos_++])) {
      case 'F':
        s_.foreground = true;
        break;
      case 'B':
        s_.foreground = false;
        break;
      case 'N':
        s_.articulation = Articulation::Normal;
        break;
      case 'L':
        s_.articulation = Articulation::Legato;
        break;
      case 'S':
        s_.articulation = Articulation::Staccato;
        break;
      default:
        Fail("unknown command");
    }
  }

  MusicNote Letter(char letter) {
    int semitone = kLetterSemitone[letter - 'A'];
    SkipBlanks();
    if (pos_ < music_.size()) {
      char sign = music_[pos_];
      if (sign == '+' || sign == '#') {
        ++pos_;
        // A raise never crosses from E to F or out of the octave at B.
        if (letter == 'E' || letter == 'B') Fail(std::string(1, letter) + " cannot be raised a semitone");
        ++semitone;
      } else if (sign == '-') {
        ++pos_;
        // With these refusals the semitone stays within 0 (C) to 11 (B).
        if (letter == 'F' || letter == 'C') Fail(std::string(1, letter) + " cannot be lowered a semitone");
        --semitone;
      }
    }
    int length = s_.length;
    // A note's own length leaves the setting alone: in "L8 C4 D" the C is a quarter and the D an
    // eighth.
    if (std::optional<int> own = OptionalNumber()) length = InRange(*own, kLengthRange);
    return Tone(PeriodCycles(s_.octave, semitone), length, Dots());
  }

  MusicNote Tone(std::uint32_t period, int length, int dots) const {
    Cycles cycles = NoteCycles(s_.tempo, length, dots);
    return {period, cycles, SoundingCycles(s_.articulation, cycles), s_.foreground};
  }

  // Period and sounding time are 0, so MusicSpeaker::Play sends nothing to the sink but still
  // moves time on by the length.
  MusicNote Rest(int length, int dots) const { return {0, NoteCycles(s_.tempo, length, dots), 0, s_.foreground}; }

  std::string_view music_;
  MusicSettings& s_;
  std::size_t pos_ = 0;
  std::size_t start_ = 0;
};

}  // namespace

std::vector<MusicNote> ParseMusic(std::string_view music, MusicSettings& settings) {
  // Work is done on a copy because a fault can come after settings have changed: "O3 T300" throws
  // at the tempo, and the caller's octave stays as it was.
  MusicSettings working = settings;
  std::vector<MusicNote> notes = Parser(music, working).Run();
  settings = working;
  return notes;
}

}  // namespace dos
