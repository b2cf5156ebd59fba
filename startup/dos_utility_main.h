#pragma once
// The main() of the two utilities: drive C: found first (a utility that cannot find it says so
// on stderr, naming ZORB_DRIVE_C, and touches nothing), then the program run on the real
// machine with its command interpreter, without the sound device: the utilities never sound.
namespace dos {
class Machine;
class Shell;
}  // namespace dos

namespace zv {

int DosUtilityMain(const char* programName, int argc, char** argv, void (*run)(dos::Machine&, dos::Shell&));

}  // namespace zv
