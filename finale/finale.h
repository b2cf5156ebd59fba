#pragma once
// finale: the runner of the last world, with its boss and its ending.
#include <string_view>

namespace zv {

int RunFinale(std::string_view commandLine);
// The engine's hooks pointed at the boss and the ending (RunFinale does this first).
void UseFinaleVariant();

}  // namespace zv
