#include "engine/sound/music.h"

#include <string>

#include "engine/data_file.h"
#include "engine/event_log.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "platform/machine.h"

namespace zv {

void LoadMusic() {
  DataFile counting = DataFile::Open(game.musicFileName);
  int count = 0;
  do {
    counting.ReadField();
    ++count;
  } while (!counting.EndOfFile());

  DataFile file = DataFile::Open(game.musicFileName);
  game.musicLines.assign(static_cast<std::size_t>(count), std::string());
  for (int i = 1; i <= count; ++i) {
    std::string& line = game.musicLines[static_cast<std::size_t>(i - 1)];
    const int fileLine = file.line();
    line = file.ReadField();
    // A line that breaks the rules would stop the game mid-level: refuse the file now.
    try {
      dos::M().speaker().Check(line);
    } catch (const dos::MusicError& error) {
      // A comma splits a line into two music lines, so the two numbers can differ.
      std::string where = "line " + std::to_string(fileLine);
      if (fileLine != i) where += " (music line " + std::to_string(i) + ")";
      throw dos::FileError(game.musicFileName, where + ": " + error.what());
    }
  }
  game.musicLineCount = count;
}

void PlayMusicLine(int i) {
  LogEvent("music " + std::to_string(i));
  dos::M().Play(game.musicLines[static_cast<std::size_t>(i - 1)]);
}

void PlayTune(std::string_view tune) {
  LogEvent("tune " + std::string(tune));
  dos::M().Play(tune);
}

void RefillMusic() {
  // A one-line file has no line 2: the music wraps to line 1 at once.
  if (game.nextMusicLine > game.musicLineCount) game.nextMusicLine = 1;
  if (game.musicOff == 0 || variant.finale) PlayMusicLine(game.nextMusicLine);
  game.nextMusicLine += 1;
  if (game.nextMusicLine > game.musicLineCount) game.nextMusicLine = 1;
}

void RestartMusic() {
  game.musicOff = 0;
  game.nextMusicLine = 2;
  PlayMusicLine(1);
}

}  // namespace zv
