/*
 * Splits a level file into its lines and joins them again untouched, so that what Parse accepts
 * comes back from Bytes unchanged. Map cells are single characters of the map lines, addressed by
 * grid column and row. The value lines are kept as text and given a meaning only when a getter
 * reads them through DataFile. A setter replaces its own line and leaves the others as they were.
 */
#include "editor/level_text.h"

#include <algorithm>
#include <cmath>

#include "engine/data_file.h"
#include "engine/number_text.h"
#include "engine/runner/level_file.h"
#include "platform/files/game_folder.h"

namespace zv::editor {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kBlankWall = '3';
constexpr char kBlankGround = '0';
// Row 21, just above the bottom wall in row 22.
constexpr MapCell kBlankStart = {3, kMapLastRow - 1};

std::string Counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A value line read as the runner reads that field: VAL of a number field, or a text field.
// A line the reader finds no field in (it starts with the end-of-file mark) reads as nothing.
double NumberOfLine(const std::string& line) {
  try {
    return DataFile("", line + kLineEnd).ReadNumber();
  } catch (const dos::FileError&) {
    return 0;
  }
}

std::string TextOfLine(const std::string& line) {
  try {
    return DataFile("", line + kLineEnd).ReadField();
  } catch (const dos::FileError&) {
    return "";
  }
}

// Clamped before the cast, since a double beyond the range of int has no defined conversion: a
// line of 1E30 gives 1000000.
int WholeOfLine(const std::string& line) {
  const double value = std::clamp(NumberOfLine(line), -1e6, 1e6);
  return static_cast<int>(RoundToWhole(value));
}

}  // namespace

LevelText LevelText::Parse(std::string_view bytes) {
  LevelText level;
  std::size_t at = 0;
  int line = 0;
  for (; at < bytes.size(); ++line) {
    // Tested only while bytes remain, so exactly 26 lines pass and a single byte after them is
    // refused.
    if (line >= kLevelLines) {
      throw LevelRefused(line + 1, "the file goes on after its 26th line, which the game never reads");
    }
    const std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      throw LevelRefused(line + 1, "line " + std::to_string(line + 1) + " has no line end (CR LF) after it");
    }
    // The search stops at either character, so a lone LF or a lone CR fails here. When the CR is
    // the file's last byte, compare sees just that one byte, which differs from CR LF as well.
    if (bytes.compare(end, 2, kLineEnd) != 0) {
      throw LevelRefused(line + 1, "line " + std::to_string(line + 1) +
                                       " ends otherwise than with CR LF, as the game's files end their lines");
    }
    const std::string text(bytes.substr(at, end - at));
    if (line < kMapLines) {
      // Too long and too short are both refused, so each map line that is kept has exactly 78
      // characters, which Cell and SetCell count on.
      if (text.size() > static_cast<std::size_t>(kMapLineLength)) {
        throw LevelRefused(line + 1, "map line " + std::to_string(line + 1) + " has " + Counted(text.size() - kMapLineLength, "character", "characters") +
                                         " beyond column 78, which the game never reads");
      }
      if (text.size() < static_cast<std::size_t>(kMapLineLength)) {
        throw LevelRefused(line + 1, "map line " + std::to_string(line + 1) + " is " + Counted(text.size(), "column", "columns") +
                                         " long, not 78: the game leaves the rest of its row empty, which the editor cannot keep");
      }
      level.map_[static_cast<std::size_t>(line)] = text;
    } else {
      // The 22nd line of the file has line == 21 and becomes values_[0], the background colour.
      level.values_[static_cast<std::size_t>(line - kMapLines)] = text;
    }
    at = end + 2;
  }
  // Here line is the number of lines read, so line + 1 names the first one that is absent. An
  // empty file is refused as ending after 0 lines.
  if (line < kLevelLines) {
    throw LevelRefused(line + 1, "the file ends after " + Counted(static_cast<std::size_t>(line), "line", "lines") +
                                     "; a level file has 26 (21 map lines and five values)");
  }
  return level;
}

LevelText LevelText::Blank(const std::string& music) {
  LevelText level;
  for (int row = kMapFirstRow; row <= kMapLastRow; ++row) {
    const bool edge = row == kMapFirstRow || row == kMapLastRow;
    std::string& line = level.map_[static_cast<std::size_t>(row - kMapFirstRow)];
    line.assign(static_cast<std::size_t>(kMapLineLength), edge ? kBlankWall : kBlankGround);
    // Each row gets its two side walls; in the first and last rows they are wall already.
    line.front() = line.back() = kBlankWall;
  }
  // In the order of the Value enum: background, spare, music, start column, start row.
  level.values_ = {NumberText(0), NumberText(0), music, NumberText(kBlankStart.col), NumberText(kBlankStart.row)};
  return level;
}

// Column 1 of row 2 is map_[0][0]. Nothing is checked here, so the caller must have made sure of
// the cell with OnMap, as LevelEditing::ChangeCell does.
char LevelText::Cell(int col, int row) const {
  return map_[static_cast<std::size_t>(row - kMapFirstRow)][static_cast<std::size_t>(col - kMapFirstCol)];
}

void LevelText::SetCell(int col, int row, char code) {
  map_[static_cast<std::size_t>(row - kMapFirstRow)][static_cast<std::size_t>(col - kMapFirstCol)] = code;
}

int LevelText::BackgroundColour() const { return WholeOfLine(values_[kBackground]); }

std::string LevelText::MusicFileName() const { return TextOfLine(values_[kMusic]); }

MapCell LevelText::Start() const { return {WholeOfLine(values_[kStartCol]), WholeOfLine(values_[kStartRow])}; }

void LevelText::SetBackgroundColour(int colour) { values_[kBackground] = NumberText(colour); }

// Stored as given, while MusicFileName reads the line as a text field.
void LevelText::SetMusicFileName(const std::string& name) { values_[kMusic] = name; }

void LevelText::SetStart(MapCell start) {
  values_[kStartCol] = NumberText(start.col);
  values_[kStartRow] = NumberText(start.row);
}

std::string LevelText::Bytes() const {
  std::string bytes;
  // 26 lines of 80 bytes, 2080 in all; a longer value line merely makes the string grow.
  bytes.reserve(static_cast<std::size_t>(kLevelLines) * (kMapLineLength + 2));
  for (const std::string& line : map_) bytes.append(line).append(kLineEnd);
  for (const std::string& line : values_) bytes.append(line).append(kLineEnd);
  return bytes;
}

}  // namespace zv::editor
