#pragma once
// The launcher's screens, drawn as the game draws: CP437 boxes on the text screen.
#include <string>
#include <vector>

#include "platform/screen/vga_color.h"

namespace zv::launcher {

void PrintAt(int row, int col, const std::string& text, int fg, int bg);
void DrawTitle();  // the title screen's picture, under every menu
// A box of choices under the title: Up and Down move, Enter picks (its index), Esc gives -1.
int ChooseFrom(const std::string& heading, const std::vector<std::string>& choices, int selected = 0);
// A message box; returns the key that closed it.
std::string ShowMessage(const std::string& heading, const std::vector<std::string>& lines, int colour = dos::kWhite);
// A line typed in a box (CP437), of at most `maxLength` characters, which the box holds;
// "" when Esc is pressed.
std::string AskLine(const std::string& heading, const std::string& prompt, std::size_t maxLength);
std::string WaitForKey();

}  // namespace zv::launcher
