#pragma once
// A level's music played while the player chooses it: the launcher's silent sound parts are
// swapped for the machine's real ones (the speaker through the computer's sound, or the page's)
// for as long as this lives. Nothing sounds when the Options turned the music off.
#include <memory>
#include <string>

namespace dos {
class SoundParts;
}

namespace zv::launcher {

class MusicPreview {
 public:
  MusicPreview();
  ~MusicPreview();
  MusicPreview(const MusicPreview&) = delete;
  MusicPreview& operator=(const MusicPreview&) = delete;

  // The tune of the music file `bytes` from its first line, in place of what played before.
  void Play(const std::string& name, const std::string& bytes);

 private:
  void Attach(dos::SoundParts& parts);
  std::unique_ptr<dos::SoundParts> sound_;
  std::unique_ptr<dos::SoundParts> before_;  // the machine's own parts, attached again afterwards
  bool on_ = false;
};

}  // namespace zv::launcher
