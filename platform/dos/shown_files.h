#pragma once
// Hidden files that a program shows for a while and hides again (wadutil shows the hidden
// level files for its copy): a note in their folder says so from before they are shown until
// they are hidden again, so that a program stopped in between (killed, the machine switched
// off) does not leave them shown for good. The next start of a utility, or of the launcher,
// hides them again. The note is one of the interpreter's own files, so no listing shows it and
// no command can name it: ".zorb-dos-shown-PID", holding the pattern of the files shown.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class Drive;

inline constexpr std::string_view kShownFilesNotePrefix = ".zorb-dos-shown-";

// This process is about to show the files `pattern` ("*lev.dat") matches in the open folder
// `dir`. False when the note cannot be kept (a read-only folder): the work goes on without it.
bool NoteShownFiles(int dir, std::string_view pattern);
// They are hidden again: the note goes.
void ForgetShownFiles(int dir);

// In the drive's `folder`: the files named by a note of a process that no longer runs (or of an
// earlier run in this process, which runs one utility at a time) are hidden again and the
// note goes. While a note of a running process is there, nothing is done: that program is
// between the two steps itself, and a file hidden under its copy would not be copied. Gives
// the number of files hidden.
int HideFilesLeftShown(const Drive& drive, const std::vector<std::string>& folder);
// The same for a host folder by itself (the launcher's game folder), its files matched as the
// drive matches them.
int HideFilesLeftShown(const std::filesystem::path& folder);

}  // namespace dos
