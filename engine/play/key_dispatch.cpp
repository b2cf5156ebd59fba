// The frame's key against the key table, in table order. At most one entry matches; the
// letter keys act in either case.
#include <array>
#include <string_view>

#include "engine/display/draw.h"
#include "engine/display/pause_dialog.h"
#include "engine/play/play.h"
#include "engine/play/player_steps.h"
#include "engine/play/player_tiles.h"
#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/text/ascii_upper.h"

namespace zv {
namespace {

const CellCode& PlayerCell() { return game.grid(game.playerCol, game.playerRow); }

bool CanStartJump() {
  return IsSolid(game.cellBelow) && !IsClimbing(PlayerCell()) && game.jumpPhase == 0;
}

void UpKey() {
  if (IsClimbing(game.cellAbove)) game.playerRow -= 1;
  if (CanStartJump()) game.jumpPhase = 1;
}

void SpaceKey() {
  if (CanStartJump()) game.jumpPhase = 1;
}

void DownKey() {
  if (IsOpen(game.cellBelow)) game.playerRow += 1;
}

void RightKey() {
  if (IsOpen(game.cellRight) && game.cellRight != "<") game.playerCol += 1;
}

void LeftKey() {
  if (IsOpen(game.cellLeft) && game.cellLeft != ">") game.playerCol -= 1;
}

void Throw(int col, int row, std::string_view direction) {
  if (game.bombCount < 1) return;
  game.bombCol = col;
  game.bombRow = row;
  game.throwDirection = direction;
  ThrowBomb();
}

void ThrowLeftKey() { Throw(game.playerCol - 1, game.playerRow, "Left"); }
void ThrowUpKey() { Throw(game.playerCol, game.playerRow - 1, "Up"); }
void ThrowRightKey() { Throw(game.playerCol + 1, game.playerRow, "Right"); }

struct KeyEntry {
  std::string_view key;
  std::string_view otherKey;  // the second key of the entry, or none
  void (*action)();
};

// The arrows and Esc are the keyboard buffer's own texts (dos::kKeyUp, ...).
const std::array<KeyEntry, 10> kKeyTable = {{
    // key           other  action
    {dos::kKeyUp,    {},    UpKey},
    {" ",            {},    SpaceKey},
    {dos::kKeyDown,  {},    DownKey},
    {dos::kKeyRight, {},    RightKey},
    {dos::kKeyLeft,  {},    LeftKey},
    {"A",            "Z",   ThrowLeftKey},
    {"S",            "X",   ThrowUpKey},
    {"D",            "C",   ThrowRightKey},
    {"M",            {},    MusicKey},
    {dos::kKeyEsc,   {},    PauseDialog},
}};

}  // namespace

void DispatchKey() {
  DrawTile(game.playerCol, game.playerRow);
  // A letter is compared in upper case; an extended key (zero byte and scan code) as read, so
  // that no scan code can pass for an arrow.
  std::string_view key = game.keyPressed;
  char upper = 0;
  if (key.size() == 1) {
    upper = dos::AsciiUpper(key[0]);
    key = std::string_view(&upper, 1);
  }
  for (const KeyEntry& entry : kKeyTable) {
    if (key == entry.key || (!entry.otherKey.empty() && key == entry.otherKey)) entry.action();
  }
  if (PlayerCell() == "~") PlayEffect(kEffectWater);
}

}  // namespace zv
