// SDL's video start-up, when the X server DISPLAY names does not answer, goes on to other
// drivers, and D-Bus keeps a block of that attempt to the end of the program: not this game's
// leak. Our own code is still checked.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
