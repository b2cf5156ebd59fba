#pragma once
namespace zv {

// Esc during play: the game stops, "Wanna Quit?" with "No" and "Yes".
void PauseDialog();

}  // namespace zv
