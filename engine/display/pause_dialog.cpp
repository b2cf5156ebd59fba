// Placeholder until the dialog arrives.
#include "engine/display/pause_dialog.h"

namespace zv {

void PauseDialog() {}

}  // namespace zv
