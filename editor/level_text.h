#pragma once
// A level file as the editor holds it: its 26 lines each as it stands in the file (21 map lines
// of 78 codes, the background colour, the spare value, the music file's name, the start column
// and row), so that a level loaded and saved again is the same file byte for byte. The values
// are read from their lines as the runner reads them; a value changed is written in the game's
// number form. A file the editor could not write back as it is (lines cut otherwise, longer or
// shorter map lines, more lines) is refused with a clear word.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zv::editor {

constexpr int kMapFirstRow = 2;   // the first map line is grid row 2
constexpr int kMapLastRow = 22;
constexpr int kMapFirstCol = 1;
constexpr int kMapLastCol = 78;
constexpr int kMapLines = kMapLastRow - kMapFirstRow + 1;  // 21
constexpr int kValueLines = 5;
constexpr int kLevelLines = kMapLines + kValueLines;       // 26

// The colours a level's background may have (the text screen's eight backgrounds).
constexpr int kBackgroundColours = 8;

// Why a level file cannot be edited; what() says it in one line, with the line it is on.
struct LevelRefused : std::runtime_error {
  LevelRefused(int fileLine, const std::string& why) : std::runtime_error(why), line(fileLine) {}
  int line;  // 0 for the whole file
};

struct MapCell {
  int col = 0;
  int row = 0;
  bool operator==(const MapCell&) const = default;
};

inline bool OnMap(int col, int row) {
  return col >= kMapFirstCol && col <= kMapLastCol && row >= kMapFirstRow && row <= kMapLastRow;
}

class LevelText {
 public:
  // A level file's bytes; throws LevelRefused.
  static LevelText Parse(std::string_view bytes);
  // A new level: stone round the edges, open ground inside, the player standing on the floor
  // at column 3, on black, with `music`.
  static LevelText Blank(const std::string& music);

  // The code at a map cell (columns 1 to 78, rows 2 to 22).
  char Cell(int col, int row) const;
  void SetCell(int col, int row, char code);

  // The values as the runner reads them from their lines.
  int BackgroundColour() const;
  std::string MusicFileName() const;
  MapCell Start() const;
  void SetBackgroundColour(int colour);
  void SetMusicFileName(const std::string& name);
  void SetStart(MapCell start);

  // The file, 26 lines each ended by CR LF.
  std::string Bytes() const;
  bool operator==(const LevelText&) const = default;

 private:
  enum Value { kBackground, kSpare, kMusic, kStartCol, kStartRow };
  std::array<std::string, kMapLines> map_;
  std::array<std::string, kValueLines> values_;
};

}  // namespace zv::editor
