#include "editor/aside_machine.h"

#include <optional>
#include <utility>

#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"

namespace zv::editor {
namespace {

// What the machine was attached to, and what lives on it, while it serves another host.
class PutAside {
 public:
  explicit PutAside(dos::Machine& machine)
      : machine_(machine), screen_(machine.screen), keys_(std::move(machine.keys)), folder_(machine.folder) {
    if (machine.Attached()) {
      parts_.emplace(Parts{&machine.host(), &machine.fm(), &machine.speaker(), machine.observer()});
      machine.Detach();
    }
    machine.keys = dos::KeyBuffer{};  // the engine's own, for as long as it works
  }
  ~PutAside() {
    machine_.Detach();
    machine_.screen = std::move(screen_);
    machine_.folder = std::move(folder_);
    if (parts_) machine_.Attach(*parts_->host, *parts_->fm, *parts_->speaker, parts_->observer);
    machine_.keys = std::move(keys_);  // after Attach, which empties the buffer
  }
  PutAside(const PutAside&) = delete;
  PutAside& operator=(const PutAside&) = delete;

 private:
  struct Parts {
    dos::Host* host;
    dos::FmChip* fm;
    dos::Speaker* speaker;
    dos::Observer* observer;
  };
  dos::Machine& machine_;
  dos::TextScreen screen_;
  dos::KeyBuffer keys_;
  dos::GameFolder folder_;
  std::optional<Parts> parts_;
};

}  // namespace

AsideMachine::AsideMachine() : host_(std::make_unique<dos::VirtualHost>(1)) {
  sound_ = dos::OpenVirtualSound(*host_, std::nullopt);
}

AsideMachine::~AsideMachine() = default;

void AsideMachine::Run(const std::function<void()>& work) {
  dos::Machine& machine = dos::M();
  PutAside aside(machine);
  machine.Attach(*host_, sound_->fm(), sound_->speaker());
  work();
}

}  // namespace zv::editor
