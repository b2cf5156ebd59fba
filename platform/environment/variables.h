#pragma once
// Every environment variable the game's programs read, by its one name. The launcher hands
// its settings on to the programs it starts in these (never in a file of its own); a player or
// a test may set them by hand.
namespace dos {

// "terminal" or "window": the display a program opens (platform/window/display_choice.h).
inline constexpr char kDisplayVariable[] = "ZORB_DISPLAY";
// The player's key bindings of play (platform/keyboard/key_bindings.h: BindingsText).
inline constexpr char kKeysVariable[] = "ZORB_KEYS";
// "music=PERCENT effects=PERCENT": the mixer's gains (platform/sound_parts.h).
inline constexpr char kVolumeVariable[] = "ZORB_VOLUME";
// How the player left the window, "WIDTHxHEIGHT" and " full" (platform/vga/window_size.h),
// so that the next one opens the same.
inline constexpr char kWindowVariable[] = "ZORB_WINDOW";
// The file descriptor a program's own window writes its ZORB_WINDOW to as it ends, for the
// launcher that started it.
inline constexpr char kWindowReportVariable[] = "ZORB_WINDOW_REPORT_FD";
// The program's end of the socket of the launcher's window lent to it
// (platform/window/window_channel.h).
inline constexpr char kLentWindowVariable[] = "ZORB_WINDOW_FD";
// Set to "none", the terminal display leaves nothing in the terminal's own screen as it ends:
// the launcher keeps the shell's screen as it found it, for itself and for the programs it
// starts.
inline constexpr char kLastScreenVariable[] = "ZORB_LAST_SCREEN";
// The host folder that is the utilities' drive C: (platform/dos/drive_c.h).
inline constexpr char kDriveCVariable[] = "ZORB_DRIVE_C";
// A folder a runner writes the demo of its game into (demo/live_run.h).
inline constexpr char kRecordVariable[] = "ZORB_RECORD";
// A demo a runner plays back instead of the keyboard; wins over ZORB_RECORD.
inline constexpr char kReplayVariable[] = "ZORB_REPLAY";
// The console font the VGA picture is drawn with (platform/vga/console_font.h).
inline constexpr char kFontVariable[] = "ZORB_FONT";
// "woody" for the faster of the FM chip's two cores (platform/fm/opl_core.h).
inline constexpr char kOplVariable[] = "ZORB_OPL";
// The game speed, "50" to "100" in tens: the share of the wall clock the runners' machine time
// runs at (platform/clock/game_speed.h).
inline constexpr char kSpeedVariable[] = "ZORB_SPEED";
// The palette the pictures are drawn in, by its name: "vga", "deuteranopia", ...
// (platform/vga/palettes.h).
inline constexpr char kPaletteVariable[] = "ZORB_PALETTE";
// What the game says and where: "1" through speech-dispatcher, "text:PATH" as lines into a file
// or a terminal, "0" not at all (platform/speech/speech_choice.h).
inline constexpr char kSpeechVariable[] = "ZORB_SPEECH";
// "1": the level is played with practice's keys (F5 keeps the moment, F8 goes back to it,
// steering/practice.h).
inline constexpr char kPracticeVariable[] = "ZORB_PRACTICE";
// A record's demo whose player is raced as a ghost, with the splits (steering/ghost.h).
inline constexpr char kGhostVariable[] = "ZORB_GHOST";

}  // namespace dos
