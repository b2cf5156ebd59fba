// world: plays one attempt at one level.
#include "engine/runner/main_sequence.h"
#include "programs/program_main.h"

int main(int argc, char** argv) { return zv::ProgramMain("world", argc, argv, zv::RunWorld); }
