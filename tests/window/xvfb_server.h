#pragma once
// A virtual X server of our own for the window tests: Xvfb on a free display number, ended
// with the test program.
#include <string>

namespace dos::test {

class XvfbServer {
 public:
  // Starts Xvfb and points DISPLAY at it; ok() says whether that worked, why() why not.
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool ok() const { return pid_ > 0 && why_.empty(); }
  const std::string& why() const { return why_; }

 private:
  int pid_ = -1;
  std::string why_;
};

}  // namespace dos::test
