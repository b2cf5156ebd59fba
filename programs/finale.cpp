// finale: plays the last world, against its boss.
#include "finale/finale.h"
#include "programs/program_main.h"

int main(int argc, char** argv) { return zv::ProgramMain("finale", argc, argv, zv::RunFinale); }
