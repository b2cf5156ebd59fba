#include "platform/line_input.h"
#include "platform/machine.h"
#include "tools/wadutil/wadutil.h"

namespace zv {
namespace {

// Blanks split a command line, separators and a colon reach other folders, wildcards match
// other packs, and the rest mean something to the command interpreter.
constexpr std::string_view kRefusedInPackName = " \\/:*?\"<>|&";

}  // namespace

bool IsAcceptedPackName(std::string_view name) {
  if (name.find_first_of(kRefusedInPackName) != std::string_view::npos) return false;
  // "." and ".." would be C:\Backups itself or the root of the drive, not a folder under it.
  return name.find_first_not_of('.') != std::string_view::npos || name.empty();
}

std::string ReadPackName(dos::Machine& machine, std::string_view prompt) {
  for (;;) {
    std::string name = dos::LineInput(machine, prompt).value_or("");
    if (IsAcceptedPackName(name)) return name;
  }
}

}  // namespace zv
