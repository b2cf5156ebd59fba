// Placeholder until bombs arrive.
#include "engine/play/play.h"

namespace zv {

void ThrowBomb() {}

}  // namespace zv
