#pragma once
// Counts every heap allocation of the program that includes this: a frame of play must make
// none. It replaces the global operator new, so exactly one file of a program includes it
// (the frame-allocation test, the frame benchmark).
#include <atomic>
#include <cstdlib>
#include <new>

namespace zv::test {
inline std::atomic<long> heapAllocations{0};
}  // namespace zv::test

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  zv::test::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
