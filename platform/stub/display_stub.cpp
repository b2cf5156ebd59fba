// Placeholder display until the terminal presenter arrives: shows nothing, reads no keys.
#include <thread>

#include "platform/display.h"

namespace dos {
namespace {
class NoDisplay : public Display {
 public:
  void Present(const TextScreen&) override {}
  void Pump(KeyBuffer&) override {}
  bool WaitForInput(std::chrono::nanoseconds timeout) override {
    std::this_thread::sleep_for(timeout);
    return false;
  }
};
}  // namespace

std::unique_ptr<Display> OpenDisplay() { return std::make_unique<NoDisplay>(); }

}  // namespace dos
