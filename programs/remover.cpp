// remover: uninstalls the game through a batch file run by the command interpreter.
#include "startup/dos_utility_main.h"
#include "tools/remover/remover.h"

int main(int argc, char** argv) { return zv::DosUtilityMain("remover", argc, argv, zv::RunRemover); }
