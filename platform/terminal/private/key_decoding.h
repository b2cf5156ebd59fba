#pragma once
// Keys as curses reads them, turned into the INKEY$ texts the game expects.
#include <span>
#include <string>

namespace dos::terminal {

// A curses key code (KEY_UP, KEY_ENTER, KEY_F(1) ...): character 0 and the PC scan code, or
// Enter and Backspace as their characters; "" for a key the PC keyboard has no INKEY$ for.
std::string InkeyOfKeyCode(int keyCode);

// A character typed (a Unicode code point): itself when code page 437 has it, Enter for
// both line ends, Backspace for DEL too; "" for what the PC keyboard could not type.
std::string InkeyOfCharacter(char32_t typed);

// Ctrl+C and Ctrl+Z as bytes: the raw terminal hands them over instead of raising SIGINT and
// SIGTSTP.
constexpr char32_t kCtrlC = 3;
constexpr char32_t kCtrlZ = 26;

// Escape sequences of the cursor keys in both cursor modes, and the keypad's Enter, taught to
// curses on top of the terminal's own description: a terminal described a little wrongly must
// still move the player rather than deliver a stray Esc (which pauses the game).
struct ExtraKeySequence {
  const char* bytes;
  int keyCode;
};
std::span<const ExtraKeySequence> ExtraKeySequences();

}  // namespace dos::terminal
