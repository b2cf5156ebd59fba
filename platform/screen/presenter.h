#pragma once
// Something that shows the screen model to a person: the terminal, a window, or nothing at all.
#include "platform/screen/text_screen.h"

namespace dos {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Brings the display up to date with the model; cheap when nothing changed.
  virtual void Present(const TextScreen& screen) = 0;
};

}  // namespace dos
