// At the very start of main, with the replaced operator new's start check
// behind it, a block of 2 MB is a mapping of its own, as glibc gives it to
// a program that never freed a mapped block: the check raised no mmap
// threshold. Exit 0 when so, 1 when not, 77 (skipped) under a sanitizer,
// whose allocator is not glibc's.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_SANITIZER 1
#endif

int main() {
#if defined(UNDER_SANITIZER)
  // Said, so that the run's summary shows why it skipped.
  std::puts("skipped: the sanitizer's allocator is not glibc's and has no mmap threshold");
  return 77;
#else
  constexpr size_t kBlock = size_t{2} << 20;
  const size_t mapped_before = mallinfo2().hblkhd;
  void* block = std::malloc(kBlock);
  const size_t mapped_after = mallinfo2().hblkhd;
  std::free(block);
  if (block == nullptr || mapped_after < mapped_before + kBlock) {
    std::fprintf(stderr, "a block of 2 MB came from the heap: the mmap threshold was raised\n");
    return 1;
  }
  return 0;
#endif
}
