// finale: plays the last world, against its boss.
#include "finale/finale.h"
#include "platform/window/display_choice.h"
#include "programs/desktop_steering.h"
#include "programs/program_main.h"

int main(int argc, char** argv) {
  dos::PlayInWindows();  // the window pauses play when it loses the keyboard
  return zv::ProgramMain("finale", argc, argv, zv::RunFinale, zv::SteeredOnTheDesktop(zv::RunFinale));
}
