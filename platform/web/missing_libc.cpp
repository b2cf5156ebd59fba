// What Emscripten 3.1.6 declares but its library lacks. getrandom is made of getentropy (the
// browser's or node's crypto source), for the whole-file writer's names; its files keep no
// extended attributes, so the hidden attribute falls back on its record in the folder.
#include <cstddef>
#include <unistd.h>
// After size_t: the compat header assumes it.
#include <sys/random.h>

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int /*flags*/) {
  constexpr std::size_t kMostAtOnce = 256;  // getentropy's limit
  auto* at = static_cast<unsigned char*>(buffer);
  for (std::size_t done = 0; done < length;) {
    const std::size_t piece = std::min(length - done, kMostAtOnce);
    if (getentropy(at + done, piece) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += piece;
  }
  return static_cast<ssize_t>(length);
}

extern "C" ssize_t getxattr(const char*, const char*, void*, size_t) { return errno = ENOTSUP, -1; }
extern "C" ssize_t lgetxattr(const char*, const char*, void*, size_t) { return errno = ENOTSUP, -1; }
extern "C" int setxattr(const char*, const char*, const void*, size_t, int) { return errno = ENOTSUP, -1; }
extern "C" int removexattr(const char*, const char*) { return errno = ENOTSUP, -1; }
