#pragma once
// finale: the runner of the last world, with its boss and its ending.
#include <string_view>

namespace zv {

int RunFinale(std::string_view commandLine);

}  // namespace zv
