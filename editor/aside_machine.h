#pragma once
// The engine's work for the editor (the checks, the searches behind the drawing) runs on a
// virtual machine of its own, a moment at a time: the machine the editor's screen and keys live
// on is put aside meanwhile and comes back as it was (its screen, its keys, its folder, its host
// and sound parts). So the engine's drawing and its keys never reach the editor's screen, a
// delay of the engine's never waits in real time, and the music checks get a speaker that
// checks (the launcher's own is silent).
#include <functional>
#include <memory>

namespace dos {
class Host;
class SoundParts;
}  // namespace dos

namespace zv::editor {

class AsideMachine {
 public:
  AsideMachine();
  ~AsideMachine();
  AsideMachine(const AsideMachine&) = delete;
  AsideMachine& operator=(const AsideMachine&) = delete;

  // Runs `work` on the virtual machine; the machine is given back however `work` ends.
  void Run(const std::function<void()>& work);

 private:
  std::unique_ptr<dos::Host> host_;
  std::unique_ptr<dos::SoundParts> sound_;
};

}  // namespace zv::editor
