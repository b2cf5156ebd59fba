#pragma once
// wadutil: backs up every level file of the game folder into a named level pack (a "WAD")
// under C:\Backups, or restores the level files of a pack, by handing command lines to DOS.
#include <string>
#include <string_view>

#include "platform/screen/vga_color.h"

namespace dos {
class Machine;
class Shell;
}  // namespace dos

namespace zv {

inline constexpr std::string_view kCreateItem = "Create a WAD of Levels";
inline constexpr std::string_view kRestoreItem = "Restore a WAD         ";  // 22 wide, as the other
inline constexpr std::string_view kDefaultPackName = "ZVMain";
// The utility's own colours.
inline constexpr int kWadForeground = dos::kYellow;
inline constexpr int kWadBackground = dos::kGreen;

// The whole program: title, menu, then the create or restore sequence.
void RunWadutil(dos::Machine& machine, dos::Shell& shell);

void ShowWadutilTitle(dos::Machine& machine);
// The menu loop: Up or Down switches the blinking item, Enter takes it. Gives the item text.
std::string_view ChooseWadAction(dos::Machine& machine);
void CreateWad(dos::Machine& machine, dos::Shell& shell);
void RestoreWad(dos::Machine& machine, dos::Shell& shell);

// A pack name names one folder under C:\Backups and nothing else.
bool IsAcceptedPackName(std::string_view name);
// Reads a pack name after `prompt`, asking again on the next row until it is accepted.
std::string ReadPackName(dos::Machine& machine, std::string_view prompt);

}  // namespace zv
