// Placeholder until the tally arrives.
#include "engine/runner/bonus_tally.h"

namespace zv {

void ShowBonusTally() {}

}  // namespace zv
