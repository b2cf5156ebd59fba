/*
 * Translates curses key codes and typed characters into INKEY$ texts of one or two bytes, or an
 * empty text where there is none. Key codes are looked up in a table after Enter and Backspace;
 * characters are sorted by range and then converted to code page 437.
 */
#include "platform/terminal/private/key_decoding.h"

#include <array>
#include <curses.h>

#include "platform/keyboard/key_buffer.h"
#include "platform/screen/cp437.h"

namespace dos::terminal {
namespace {

struct ExtendedKey {
  int keyCode;
  char scanCode;  // INKEY$ gives character 0 and this
};

// The PC's scan codes of the keys beyond the typewriter block.
constexpr std::array<ExtendedKey, 22> kExtendedKeys = {{
    {KEY_UP, 'H'},       {KEY_DOWN, 'P'},     {KEY_LEFT, 'K'},     {KEY_RIGHT, 'M'},
    {KEY_HOME, 'G'},     {KEY_END, 'O'},      {KEY_PPAGE, 'I'},    {KEY_NPAGE, 'Q'},
    {KEY_IC, 'R'},       {KEY_DC, 'S'},       {KEY_F(1), ';'},     {KEY_F(2), '<'},
    {KEY_F(3), '='},     {KEY_F(4), '>'},     {KEY_F(5), '?'},     {KEY_F(6), '@'},
    {KEY_F(7), 'A'},     {KEY_F(8), 'B'},     {KEY_F(9), 'C'},     {KEY_F(10), 'D'},
    {KEY_F(11), '\x85'}, {KEY_F(12), '\x86'},
}};

constexpr std::array<ExtraKeySequence, 11> kExtraSequences = {{
    {"\x1b[A", KEY_UP},   {"\x1b[B", KEY_DOWN},   {"\x1b[C", KEY_RIGHT}, {"\x1b[D", KEY_LEFT},
    {"\x1bOA", KEY_UP},   {"\x1bOB", KEY_DOWN},   {"\x1bOC", KEY_RIGHT}, {"\x1bOD", KEY_LEFT},
    {"\x1bOM", KEY_ENTER}, {"\x1b[H", KEY_HOME},  {"\x1b[F", KEY_END},
}};

}  // namespace

std::string InkeyOfKeyCode(int keyCode) {
  if (keyCode == KEY_ENTER) return kKeyEnter;
  if (keyCode == KEY_BACKSPACE) return kKeyBackspace;
  for (const ExtendedKey& key : kExtendedKeys) {
    // The braces build a string of exactly two characters, such as 0 and 'H' for KEY_UP; a C
    // string would end at the leading 0.
    if (key.keyCode == keyCode) return std::string{'\0', key.scanCode};
  }
  return {};
}

std::string InkeyOfCharacter(char32_t typed) {
  if (typed == '\r' || typed == '\n') return kKeyEnter;
  if (typed == '\b' || typed == 0x7F) return kKeyBackspace;
  if (typed == 0) return {};  // a lone character 0 would read as half an extended key
  if (typed < 0x20) return std::string(1, static_cast<char>(typed));  // Esc, Tab, Ctrl+letters
  const std::uint8_t code = UnicodeToCp437(typed);
  // A '?' that comes back for some other character counts as no match; only a typed '?' yields
  // one.
  if (code == '?' && typed != '?') return {};
  return std::string(1, static_cast<char>(code));
}

std::span<const ExtraKeySequence> ExtraKeySequences() { return kExtraSequences; }

}  // namespace dos::terminal
