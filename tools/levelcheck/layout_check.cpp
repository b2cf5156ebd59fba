// The level file as the runner reads it: 21 map lines read with ReadField, then five values.
#include <cstdlib>
#include <regex>
#include <string_view>

#include "engine/data_file.h"
#include "engine/runner/level_file.h"
#include "platform/files/game_folder.h"
#include "tools/levelcheck/private_checks.h"

namespace zv::levelcheck {
namespace {

// Judges the text of a level file before anything is loaded from it. CheckLineEnds has to pass
// first, because both checks count their lines by SplitLines, which cuts only at CR LF.
// CheckLayout then goes over the bytes twice: once as split lines, character by character, and
// once through a DataFile, so that the values are found where field reading finds them. Faults are
// appended to the caller's report and do not stop the check, unless the file ends too early or
// cannot be read.
constexpr int kMapLines = 21;

// Every code a level may hold: walls, diamonds, actors, teleports, pickups, hazards, water,
// climbing and one-way cells, and the open cells with a look of their own.
constexpr std::string_view kLevelAlphabet =
    "0123456789"
    "WXYZ"
    "S=?*"
    "IO"
    "\xA2"
    "^\xB3"
    "~"
    "[]+"
    "<>"
    "LRP.H";

// Leaves Problem::atCell false: for faults of a whole line, of a value, or of a place where no
// cell stands.
void Add(LevelReport& report, const std::string& file, int line, int column, std::string message) {
  report.problems.push_back({file, line, column, std::move(message)});
}

// A fault of the one map cell that map line `line`, column `column` holds.
void AddOnCell(LevelReport& report, const std::string& file, int line, int column, std::string message) {
  // The closing true sets atCell, so `column` must be that of a character really in the line.
  report.problems.push_back({file, line, column, std::move(message), true});
}

// Quotes only 0x21 to 0x7E; a blank would be hard to see in a message, so it comes out as "byte
// 0x20". The unsigned cast keeps codes above 0x7F from turning negative where char is signed.
std::string ByteName(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte < 0x7F) return std::string("\"") + c + "\"";
  char text[16];
  std::snprintf(text, sizeof text, "byte 0x%02X", byte);
  return text;
}

// One line can add several problems, and each names its own column. An empty line adds just one,
// and the return also keeps line[0] from being looked at.
void CheckMapLine(const std::string& file, int lineNumber, const std::string& line, LevelReport& report) {
  if (line.empty()) {
    Add(report, file, lineNumber, 1, "map line is empty");
    return;
  }
  if (line[0] == ' ') AddOnCell(report, file, lineNumber, 1, "map line starts with a blank, which the game drops");
  if (line[0] == '"') AddOnCell(report, file, lineNumber, 1, "map line starts with a double quote");
  for (std::size_t i = 0; i < line.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    // Tested ahead of the alphabet, which has no comma either, so that the message tells what the
    // comma does.
    if (line[i] == ',') {
      AddOnCell(report, file, lineNumber, column, "map line holds a comma, which ends the field there");
    } else if (kLevelAlphabet.find(line[i]) == std::string_view::npos && !(i == 0 && line[i] == ' ')) {
      AddOnCell(report, file, lineNumber, column, ByteName(line[i]) + " is not a level code");
    }
  }
  // The column is one past the last character, whether the line is too short or too long, so there
  // is no cell to flag.
  if (line.size() != static_cast<std::size_t>(kMapLineLength)) {
    Add(report, file, lineNumber, static_cast<int>(line.size()) + 1,
        "map line is " + std::to_string(line.size()) + " characters long, not " + std::to_string(kMapLineLength));
  }
}

// The whole text must match, blanks around it included: " 7 " passes both patterns, "7.5" and
// "&H1F" only the real one, and an empty text neither.
bool IsNumberText(const std::string& text, bool whole) {
  static const std::regex kWhole(R"( *-?[0-9]+ *)");
  static const std::regex kReal(R"( *-?[0-9]+(\.[0-9]*)? *|&[hH][0-9A-Fa-f]+ *)");
  return std::regex_match(text, whole ? kWhole : kReal);
}

}  // namespace

// A CR or LF standing alone stays inside its line, which is how CheckLineEnds can find it.
// "A\r\n\r\nB" gives "A", "" and "B".
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      line += bytes[i];
    }
  }
  // Keeps a last line that has no CR LF, while a file ending in CR LF gets no extra empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool CheckLineEnds(const std::string& file, const std::string& bytes, LevelReport& report) {
  const std::vector<std::string> lines = SplitLines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find('\n') != std::string::npos) {
      Add(report, file, static_cast<int>(i) + 1, static_cast<int>(lines[i].find('\n')) + 1,
          "a line ends in a bare line feed; the game's files end their lines with CR LF");
      return false;
    }
  }
  return true;
}

bool CheckLayout(const std::string& file, const std::string& bytes, LevelReport& report, int& musicLine) {
  // The report may hold problems already, so the result compares counts instead of asking whether
  // the list is empty.
  const std::size_t before = report.problems.size();
  const std::vector<std::string> lines = SplitLines(bytes);
  for (int k = 1; k <= kMapLines; ++k) {
    // Stops at the first missing line, so a short file gets one problem and not one for each line
    // it lacks. `musicLine` then keeps the caller's value.
    if (k > static_cast<int>(lines.size())) {
      Add(report, file, k, 1, "the file ends before map line " + std::to_string(k) + " of 21");
      return false;
    }
    CheckMapLine(file, k, lines[static_cast<std::size_t>(k - 1)], report);
  }

  // The five values, read as the runner reads them; each one a line of its own.
  struct Value {
    const char* name;
    bool whole;
  };
  // The order is the reading order, and the names serve both in the messages and to choose the
  // tests below.
  static constexpr Value kValues[] = {
      {"background colour", true}, {"spare value", false}, {"music file name", false},
      {"start column", true},      {"start row", true},
  };
  DataFile reader(file, bytes);
  try {
    for (int k = 1; k <= kMapLines; ++k) reader.ReadField();
    for (const Value& value : kValues) {
      // Taken before the read, which moves the reader on.
      const int line = reader.line();
      // The whole line is kept as text, so that anything beside the number in it is seen too.
      const std::string raw = line <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(line - 1)] : "";
      const bool isName = std::string_view(value.name) == "music file name";
      const std::string text = isName ? reader.ReadField() : std::string();
      double number = 0;
      if (!isName) number = reader.ReadNumber();
      if (isName) {
        // Set even when the name is refused below, as CheckMusic reports its own faults at this
        // line.
        musicLine = line;
        if (!dos::IsPlainFileName(text) || text.find(' ') != std::string::npos) {
          Add(report, file, line, 1, "the music file name \"" + text + "\" is not a plain file name");
        }
        continue;
      }
      // The range tests below are reached only by a line that is a number and nothing else.
      if (!IsNumberText(raw, value.whole)) {
        Add(report, file, line, 1, std::string("the ") + value.name + " \"" + raw + "\" is not a " +
                                       (value.whole ? "whole number" : "number"));
        continue;
      }
      if (std::string_view(value.name) == "background colour" && (number < 0 || number > 7)) {
        Add(report, file, line, 1, "the background colour " + raw + " is not one of 0 to 7");
      }
      if (std::string_view(value.name) == "start column" && (number < 1 || number > 77)) {
        Add(report, file, line, 1, "the start column " + raw + " is not within columns 1 to 77");
      }
      if (std::string_view(value.name) == "start row" && (number < 2 || number > 21)) {
        Add(report, file, line, 1, "the start row " + raw + " is not within rows 2 to 21");
      }
    }
    if (!reader.EndOfFile()) {
      Add(report, file, reader.line(), 1, "text after the five values, which the game never reads");
    }
  } catch (const dos::FileError& error) {
    Add(report, file, reader.line(), 1, error.fault);  // the file is named already
    return false;
  }
  return report.problems.size() == before;
}

}  // namespace zv::levelcheck
