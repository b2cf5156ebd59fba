#pragma once
// A virtual X server of our own for the window tests: Xvfb on a free display number, ended
// with the test program.
#include <string>

#include <gtest/gtest.h>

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

// A test suite on one Xvfb of its own, started before its first test; each test skips where
// none could be started.
class OnXvfb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XvfbServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_->ok()) GTEST_SKIP() << server_->why();
  }

 private:
  static inline XvfbServer* server_ = nullptr;
};

}  // namespace dos::test
