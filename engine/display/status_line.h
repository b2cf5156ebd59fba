#pragma once
namespace zv {

// Row 1: the hearts, the bombs, the score, the world and the seconds left.
void DrawStatusLine();

}  // namespace zv
