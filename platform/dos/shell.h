#pragma once
// What a utility asks of DOS: run one command line and wait until it ends, and create a text
// file by its DOS path. The command interpreter is the real one; tests wrap it to see the
// command texts a utility hands over.
#include <string_view>

namespace dos {

class Shell {
 public:
  virtual ~Shell() = default;
  // Runs one command line; its messages go to the screen below the program's text.
  virtual void Run(std::string_view commandLine) = 0;
  // Creates the file (an existing one is replaced) with exactly these bytes. Throws FileError
  // naming the DOS path and the fault when it cannot.
  virtual void WriteFile(std::string_view dosPath, std::string_view bytes) = 0;

  // The hidden files `pattern` matches in the current directory are about to be shown for a
  // while (before "Attrib -h PATTERN") and are hidden again (after "Attrib +h PATTERN"):
  // between the two the drive keeps a note of it (shown_files.h), so that a start after a stop
  // in between hides them again.
  virtual void BeginShowing(std::string_view pattern) = 0;
  virtual void EndShowing() = 0;
  // At a utility's start: hides again, in the current directory, what a utility stopped
  // between the two left shown there.
  virtual void HideWhatWasLeftShown() = 0;
};

}  // namespace dos
