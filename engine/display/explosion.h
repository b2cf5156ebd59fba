#pragma once
namespace zv {

// The explosion at bombCol, bombRow: five steps of sparks, then the blast.
void ExplodeBomb();

}  // namespace zv
