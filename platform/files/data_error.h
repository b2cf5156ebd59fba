#pragma once
// The game's data cannot be used: a data file (FileError) or a music string (MusicError).
// Either ends a run with status 1 and a one-line report that says what and where.
#include <stdexcept>

namespace dos {

struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace dos
