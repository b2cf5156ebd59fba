/*
 * Runs the two-item menu by polling the keyboard and redrawing both items on every pass, key or no
 * key, so the first pass already shows the menu. The result is a view of one of the header's
 * constants, which RunWadutil compares with kCreateItem.
 */
#include "platform/machine.h"
#include "tools/wadutil/wadutil.h"

namespace zv {
namespace {

struct MenuItem {
  std::string_view text;
  int row;
  int col;
};

constexpr MenuItem kMenuItems[] = {
    {kCreateItem, 14, 25},
    {kRestoreItem, 16, 30},
};
constexpr int kSelectedForeground = dos::kBlink + dos::kYellow;

}  // namespace

std::string_view ChooseWadAction(dos::Machine& machine) {
  // Enter pressed straight away therefore chooses Create.
  std::string_view selection = kCreateItem;
  for (;;) {
    std::string key = machine.PollKey();
    // Two items: Up and Down both go to the other one.
    if (key == dos::kKeyUp || key == dos::kKeyDown) selection = selection == kCreateItem ? kRestoreItem : kCreateItem;
    for (const MenuItem& item : kMenuItems) {
      machine.screen.Color(item.text == selection ? kSelectedForeground : kWadForeground, kWadBackground);
      machine.screen.Locate(item.row, item.col);
      machine.screen.Print(item.text);
    }
    if (key == dos::kKeyEnter) return selection;
  }
}

}  // namespace zv
