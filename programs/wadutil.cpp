// wadutil: backs up the level files into a named pack under C:\Backups, or restores a pack.
#include "startup/dos_utility_main.h"
#include "tools/wadutil/wadutil.h"

int main(int argc, char** argv) { return zv::DosUtilityMain("wadutil", argc, argv, zv::RunWadutil); }
