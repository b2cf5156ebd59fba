#pragma once
// One run of a level runner: the launch check, loading, drawing, the frame loop, closing.
#include <string_view>

namespace zv {

inline constexpr char kLaunchSwitch[] = "/ZVR";

// The argument text with leading blanks removed must be the launch switch exactly.
bool LaunchSwitchMatches(std::string_view commandLine);

// The steps both runners share, in the order they run.
void LoadData();          // TEMP.DAT, the level, Settings.CFG, the music file, zorb.sfx
void SetStartValues();    // the play values a level starts with
void StartEventTraps();   // RefillMusic and TimerTick installed and switched on
void StartPlay();         // music line 1, then the waiting keys thrown away
void CloseRunner();       // black screen, effects 4 and 20, TEMP.DAT written

// Before the level is drawn: RANDOMIZE TIMER, LoadData, SetStartValues.
void StartRun();
// After it is drawn: StartEventTraps, StartPlay, the frame loop (PlayLevel), CloseRunner.
void PlayAndCloseRunner();

// A runner taken up at the end of a frame it has played, with `game` and the machine as they
// stood then (a demo watched from any frame, practice going back): the rest of PlayLevel,
// then CloseRunner. Returns the exit status, as RunWorld and RunFinale do.
int GoOnAndCloseRunner();

// `world` from start to end. Returns the exit status (0 also after a refused switch).
int RunWorld(std::string_view commandLine);

}  // namespace zv
