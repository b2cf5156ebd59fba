// Placeholder until bombs arrive.
#include "engine/display/explosion.h"

namespace zv {

void ExplodeBomb() {}

}  // namespace zv
