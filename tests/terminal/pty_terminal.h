#pragma once
// A terminal for tests: a pseudo-terminal whose far end feeds a real terminal emulator
// (libvterm), so what the display wrote can be read back cell by cell, and keys can be typed
// into it as at a keyboard.
#include <termios.h>

#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace zv::test {

class PtyTerminal {
 public:
  explicit PtyTerminal(int cols = 80, int rows = 25);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // The program's side: its standard input and output.
  int ProgramFd() const { return program_; }

  // Everything the program side wrote since the last call, also fed to the emulator. Waits
  // for it in order (a marker written after it), so nothing in flight is missed.
  std::string Take();
  // What has arrived by now (waiting up to `waitMs` for the first byte), also fed to the
  // emulator: for a program in another process, which may be writing at any moment.
  std::string TakeArrived(int waitMs = 0);
  // Bytes as the keyboard sends them.
  void Type(std::string_view bytes);

  struct Cell {
    std::string text;  // UTF-8; " " for an empty cell
    int foreground;    // palette index, -1 for the terminal's default
    int background;
    bool bold;
    bool blink;
  };
  Cell At(int row, int col) const;  // 1-based, like the game's screen
  std::string Row(int row) const;   // the row's text, trailing blanks dropped
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // The terminal window made another size: the pty tells the program (SIGWINCH), and the
  // emulator shows that many cells from now on.
  void Resize(int cols, int rows);
  bool CursorVisible() const { return cursorVisible_; }
  bool OnAlternateScreen() const { return alternateScreen_; }
  bool ReportsMouse() const { return reportsMouse_; }  // clicks or moves go to the program
  // The program side's terminal modes, to see them given back.
  termios Modes() const;

 private:
  void Feed(std::string_view bytes);
  static int SetTermProp(int prop, void* value, void* self);

  int emulator_ = -1;  // the pty's master side
  int program_ = -1;   // its slave side
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int cols_ = 80;
  int rows_ = 25;
  bool cursorVisible_ = true;
  bool alternateScreen_ = false;
  bool reportsMouse_ = false;
};

}  // namespace zv::test
