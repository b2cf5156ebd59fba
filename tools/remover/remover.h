#pragma once
// remover: uninstalls the game. Two confirmations and a last key, then a batch file that
// deletes the game's folders, run through the command interpreter. The level packs in the
// folders under C:\Backups stay: DEL goes into no folder.
#include <string_view>

namespace dos {
class Machine;
class Shell;
}  // namespace dos

namespace zv {

inline constexpr std::string_view kRemoveBatchPath = "C:\\Windows\\Temp\\Remove.BAT";
inline constexpr std::string_view kRemoveBatchCommand = "C:\\Windows\\Temp\\Remove";
inline constexpr std::string_view kUnhideGameFolder = "Attrib -H C:\\Kelvane\\Zorb\\*.*";

// The batch file's bytes: its eleven lines, each ended by CR LF.
std::string_view RemoveBatchText();

void RunRemover(dos::Machine& machine, dos::Shell& shell);

void ShowRemoverTitle(dos::Machine& machine);
// True once "Y" is answered at the first prompt; false for Esc or "N".
bool ConfirmRemoval(dos::Machine& machine);
// The second prompt (its answer is not looked at), the farewell and the last key: false for Esc.
bool SayFarewell(dos::Machine& machine);
void RemoveGame(dos::Machine& machine, dos::Shell& shell);

}  // namespace zv
