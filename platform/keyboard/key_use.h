#pragma once
// What the keys are read for at the moment: the frames of play, or a loop that waits for a key
// (a menu, the pause dialog, a screen that says "press a key"). The keyboard means the same in
// both; a gamepad's buttons do not (A jumps in play and picks in a dialog).

namespace dos {

enum class KeyUse { Play, Menus };

}  // namespace dos
