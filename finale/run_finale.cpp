// Placeholder until the last world arrives: refuses to start.
#include "finale/finale.h"

#include "platform/machine.h"

namespace zv {

int RunFinale(std::string_view) {
  dos::M().screen.PrintLine("The last world is not built yet.");
  return 0;
}

}  // namespace zv
