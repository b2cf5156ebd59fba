#pragma once
namespace zv {

// A won level's bonus, counted into the score point by point.
void ShowBonusTally();

}  // namespace zv
