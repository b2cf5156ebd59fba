#pragma once
// What a child program says besides its exit status: its stderr, kept in a file of its own in
// the temporary folder (TMPDIR) so that the report survives the screen, and how a window of
// its own was left, written into a pipe as it ends (ZORB_WINDOW_REPORT_FD).
#include <string>
#include <string_view>

#include "platform/files/unique_fd.h"

namespace zv::launcher::detail {

// What each report file's name starts with: a killed launcher's are removed at the next start.
inline constexpr std::string_view kReportFilePrefix = "zorb-report";

class ChildReport {
 public:
  // A new report file; none (fd() < 0) when the temporary folder takes no file.
  static ChildReport Make();
  ChildReport() = default;
  ChildReport(ChildReport&&) = default;
  ChildReport& operator=(ChildReport&&) = default;
  ~ChildReport();

  int fd() const { return fd_.get(); }
  // What the child wrote, without its last line ends; the file goes.
  std::string Take();

 private:
  dos::UniqueFd fd_;
  std::string path_;
};

// The pipe a window of the child's own reports through: the child's end goes to it, the
// launcher reads its end once the child has ended.
class WindowReportPipe {
 public:
  WindowReportPipe();  // none (childEnd() < 0) when no pipe can be made
  int childEnd() const { return childEnd_.get(); }
  // Once the child has been started: the launcher keeps only its own end.
  void CloseChildEnd() { childEnd_.Reset(); }
  // Once the child has ended: its first line. A grandchild could still hold the pipe, so it is
  // read without waiting.
  std::string Read();

 private:
  dos::UniqueFd ownEnd_, childEnd_;
};

}  // namespace zv::launcher::detail
