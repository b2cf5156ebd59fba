#pragma once
namespace zv {

// Shown when finale is started without the launch switch. It only shows text: the code it
// quotes is never run, and no file is opened.
void ShowRefusalScreen();

}  // namespace zv
