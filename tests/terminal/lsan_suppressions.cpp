// ncurses keeps the half-made screen of a newterm() that failed (an unknown terminal type);
// the program exits right after, so that block is not this game's leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
