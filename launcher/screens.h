#pragma once
// The launcher's screens, drawn as the game draws: CP437 boxes on the text screen.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock/pc_clock.h"
#include "platform/screen/vga_color.h"

namespace zv::launcher {

void PrintAt(int row, int col, const std::string& text, int fg, int bg);
// A double-lined box of `height` inner rows and `width` columns, centred across the screen,
// its heading in its top line.
void DrawBox(int top, int height, const std::string& heading, int width);
void DrawTitle();  // the title screen's picture, under every menu
// The title alone, until a key is pressed (where the game cannot be left, Quit comes here).
void ShowTitle();
// A box of choices under the title, as wide as its longest choice: Up and Down move, Enter
// picks (its index), Esc gives -1.
int ChooseFrom(const std::string& heading, const std::vector<std::string>& choices, int selected = 0);
// What was done in a box of choices whose lines are values: Enter (step 0), Left (step -1)
// or Right (step +1) on the line `index`; index -1 for Esc.
struct Pick {
  int index = -1;
  int step = 0;
};
Pick ChooseOrStep(const std::string& heading, const std::vector<std::string>& choices, int selected = 0);
// A message box, each line broken between words to fit; returns the key that closed it.
// `footer` is its last line.
std::string ShowMessage(const std::string& heading, const std::vector<std::string>& lines, int colour = dos::kWhite,
                        const std::string& footer = "press a key");
// The same, also closed ("" given back) once `done` is true, looked at whenever the wait for a
// key wakes (the page wakes it when a file comes).
std::string ShowMessage(const std::string& heading, const std::vector<std::string>& lines, int colour,
                        const std::string& footer, const std::function<bool()>& done);
// A question in a box, answered with Y or N (Esc is N).
bool AskYesNo(const std::string& heading, const std::string& question);
// A line typed in a box (CP437), of at most `maxLength` characters, which the box holds;
// "" when Esc is pressed.
std::string AskLine(const std::string& heading, const std::string& prompt, std::size_t maxLength);
std::string WaitForKey();
// A key typed within `period`, or "" when none came: the screen is shown meanwhile, and a key
// ends the wait at once.
std::string KeyWithin(dos::Cycles period);
// How often a screen with work going on behind it (checks of demos) looks at it between keys:
// a check takes a few milliseconds.
inline constexpr dos::Cycles kBackgroundPollCycles = dos::kTimerClockHz / 50;
// Work the launcher does while it waits for a key (the checks of demos, shelf_keeper.h): called
// between the polls of every key wait; it returns whether there is more, and while there is,
// the wait looks again every kBackgroundPollCycles. None: {}.
void SetBackgroundWork(std::function<bool()> work);

// A text of this computer (a path, or a message naming one) as the screen shows it: its UTF-8
// in CP437, control bytes as \xNN.
std::string ShownHostText(const std::string& text);
inline std::string ShownHostPath(const std::filesystem::path& path) { return ShownHostText(path.string()); }

// A text in lines of at most `width`, broken at its own line ends and between words (a word
// longer than a line is cut); an empty line stays.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width);

}  // namespace zv::launcher
