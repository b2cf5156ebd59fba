#include "launcher/music_preview.h"

#include <utility>

#include "engine/data_file.h"
#include "launcher/settings_file.h"
#include "platform/machine.h"
#include "platform/sound_parts.h"

namespace zv::launcher {
namespace {

// The machine's own parts, to be attached again afterwards.
class AttachedParts : public dos::SoundParts {
 public:
  AttachedParts(dos::FmChip& fm, dos::Speaker& speaker) : fm_(fm), speaker_(speaker) {}
  dos::FmChip& fm() override { return fm_; }
  dos::Speaker& speaker() override { return speaker_; }

 private:
  dos::FmChip& fm_;
  dos::Speaker& speaker_;
};

}  // namespace

MusicPreview::MusicPreview() {
  dos::Machine& machine = dos::M();
  if (!machine.Attached() || !ReadSoundChoices(machine.folder).music) return;
  before_ = std::make_unique<AttachedParts>(machine.fm(), machine.speaker());
  sound_ = dos::OpenSound();
  Attach(*sound_);
  on_ = true;
}

MusicPreview::~MusicPreview() {
  if (!on_) return;
  Attach(*before_);
  sound_.reset();
}

void MusicPreview::Attach(dos::SoundParts& parts) {
  dos::Machine& machine = dos::M();
  dos::Host& host = machine.host();
  dos::Observer* observer = machine.observer();
  dos::KeyBuffer keys = std::move(machine.keys);
  machine.Detach();
  machine.Attach(host, parts.fm(), parts.speaker(), observer);
  machine.keys = std::move(keys);
}

void MusicPreview::Play(const std::string& name, const std::string& bytes) {
  if (!on_) return;
  Attach(*before_);  // the tune before is cut off with its parts
  sound_.reset();
  sound_ = dos::OpenSound();
  Attach(*sound_);
  try {
    DataFile file(name, bytes);
    const std::string line = file.ReadField();
    dos::M().speaker().Check(line);
    dos::M().Play(line);
  } catch (const std::exception&) {
    // A tune that does not play is the checker's to say; the preview stays silent.
  }
}

}  // namespace zv::launcher
