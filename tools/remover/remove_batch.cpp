#include <string>

#include "tools/remover/remover.h"

namespace zv {
namespace {

// The "RD" lines have two blanks; the last writes "windows" in lower case. Both install places
// are cleared, as are the level packs and the start-menu folder.
constexpr std::string_view kRemoveBatchLines[] = {
    "Echo off",
    "Del C:\\Backups\\*.*",
    "RD  C:\\Backups",
    "Del C:\\Kelvane\\Zorb\\*.*",
    "RD  C:\\Kelvane\\Zorb",
    "Attrib -H C:\\Progra~1\\Kelvane\\Zorb\\*.*",
    "Del C:\\Progra~1\\Kelvane\\Zorb\\*.*",
    "Del C:\\Progra~1\\Kelvane\\Zorb\\*.",
    "RD  C:\\Progra~1\\Kelvane\\Zorb",
    "Del C:\\Windows\\StartM~1\\Zorb\\*.*",
    "RD  C:\\windows\\StartM~1\\Zorb",
};

}  // namespace

std::string_view RemoveBatchText() {
  static const std::string text = [] {
    std::string out;
    for (std::string_view line : kRemoveBatchLines) out += std::string(line) + "\r\n";
    return out;
  }();
  return text;
}

}  // namespace zv
