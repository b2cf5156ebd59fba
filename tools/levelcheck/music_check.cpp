// The level's music file: it must be there, hold at least two lines (the first refill asks
// for line 2), and every line must play under the game: background mode, and some notes, since
// a line without notes raises no refill and the music would stop there for good.
#include <cctype>

#include "engine/data_file.h"
#include "engine/state.h"
#include "platform/machine.h"
#include "tools/levelcheck/private_checks.h"

namespace zv::levelcheck {
namespace {

// Checks the music file named by the level in `game`, so the level must be loaded first. Faults of
// the name, or a missing file, are reported at `musicLine` of the level file; faults of the music
// are reported at their line in the music file. Each line goes first to the speaker's own check,
// and only one that passes is scanned by ModesOf for its modes and notes.
struct Modes {
  bool background = false;  // "MB" before the first note
  bool foreground = false;  // "MF" anywhere
  bool notes = false;
};

// A single pass in which M takes the letter after it along. So the F of "MF" is not counted as a
// note, nor the N of "MN" as a numbered one.
Modes ModesOf(const std::string& music) {
  Modes modes;
  for (std::size_t i = 0; i < music.size(); ++i) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(music[i])));
    if (c == 'M' && i + 1 < music.size()) {
      const char mode = static_cast<char>(std::toupper(static_cast<unsigned char>(music[++i])));
      // "MBC" sets background, but "CMB" does not, as the note comes first.
      if (mode == 'B' && !modes.notes) modes.background = true;
      if (mode == 'F') modes.foreground = true;
    } else if (c >= 'A' && c <= 'G') {
      modes.notes = true;
    } else if (c == 'N') {
      std::size_t j = i + 1;
      while (j < music.size() && music[j] == ' ') ++j;
      // "N 12" counts as a note, while "N0" does not.
      if (j < music.size() && std::isdigit(static_cast<unsigned char>(music[j])) && std::atoi(music.c_str() + j) > 0) {
        modes.notes = true;
      }
    }
  }
  return modes;
}

// A name without a dot passes with an empty extension. The split is at the first dot, so a second
// one lands in the extension and is refused, as in "A.B.C".
bool IsShortName(const std::string& name) {
  const std::size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 && ext.find('.') == std::string::npos;
}

}  // namespace

void CheckMusic(const std::filesystem::path& folder, const std::string& levelFile, int musicLine, LevelReport& report) {
  const std::string name = game.musicFileName;
  const std::string shown = ShownPath(folder, name);
  auto add = [&](const std::string& file, int line, int column, std::string message) {
    report.problems.push_back({file, line, column, std::move(message)});
  };
  if (!IsShortName(name)) add(levelFile, musicLine, 1, "the music file name \"" + name + "\" is not an 8.3 name");
  dos::Machine& machine = dos::M();
  // The folder is asked only about a plain file name.
  if (!dos::IsPlainFileName(name) || !machine.folder.Exists(name)) {
    add(levelFile, musicLine, 1, "the music file \"" + name + "\" is not in the game folder");
    return;
  }
  try {
    DataFile file = DataFile::Open(name);
    int count = 0;
    do {
      const int line = file.line();
      const std::string music = file.ReadField();
      // Counted before the line is checked, so a line that does not play still counts towards the
      // two.
      ++count;
      try {
        machine.speaker().Check(music);
      } catch (const dos::MusicError& error) {
        add(shown, line, 1, std::string("music line does not play: ") + error.what());
        // In a do-while loop this goes on to the EndOfFile test, so the later lines are still
        // checked.
        continue;
      }
      const Modes modes = ModesOf(music);
      if (!modes.notes) add(shown, line, 1, "music line has no notes, so the music would stop after it");
      if (modes.foreground) add(shown, line, 1, "music line selects foreground mode (MF), which holds the game");
      // Asked of the first line only; later lines may leave out MB.
      if (count == 1 && !modes.background) {
        add(shown, line, 1, "the first music line does not select background mode (MB) before its notes");
      }
    } while (!file.EndOfFile());
    if (count < 2) add(shown, 1, 1, "the music file holds one line; it needs at least two");
  } catch (const dos::FileError& error) {
    AddFileError(folder, error, 0, report);
  } catch (const std::exception& error) {
    add(shown, 0, 0, error.what());
  }
}

}  // namespace zv::levelcheck
