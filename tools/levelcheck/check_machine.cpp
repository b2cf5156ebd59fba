/*
 * Points the shared machine at one game folder for as long as the object lives, and attaches a
 * virtual host with sound when the machine has none.
 */
#include <memory>

#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "tools/levelcheck/private_checks.h"

namespace zv::levelcheck {

CheckMachine::CheckMachine(const std::filesystem::path& folder) {
  dos::Machine& machine = dos::M();
  oldFolder_ = machine.folder.dir();
  machine.folder = dos::GameFolder(folder);
  if (machine.Attached()) return;
  host_ = std::make_unique<dos::VirtualHost>(1);
  sound_ = dos::OpenVirtualSound(*host_, std::nullopt);
  attached_.emplace(machine, *host_, sound_->fm(), sound_->speaker());
}

CheckMachine::~CheckMachine() {
  // Ends the attachment while the host and sound it was given still exist; they are destroyed
  // after this body.
  attached_.reset();
  dos::M().folder = dos::GameFolder(oldFolder_);
}

}  // namespace zv::levelcheck
