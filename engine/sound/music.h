#pragma once
// Background music: the level's music file played line after line, refilled by the music
// event; and the finale's foreground tunes.
#include <string_view>

namespace zv {

void LoadMusic();          // the file named musicFileName, every line checked
void PlayMusicLine(int i);  // queues musicLines(i), recorded as "music i"
void PlayTune(std::string_view tune);  // a foreground string, recorded as "tune TEXT"
void RefillMusic();        // the music event handler
void RestartMusic();       // the music key switching music back on: line 1, then 2, ...

}  // namespace zv
