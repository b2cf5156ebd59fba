/*
 * Defines the one `game` and the one `variant` their headers declare.
 */
#include "engine/state.h"
#include "engine/variant.h"

namespace zv {

State game;
RunnerVariant variant;

}  // namespace zv
