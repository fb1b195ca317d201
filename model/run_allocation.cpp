// The program's global operator new and delete, every form: they count
// what this thread holds for the run limit (run_limit.h) and stop a run
// that would hold more than its limit. Built into every program, test and
// benchmark (an object library), never pulled from the core's archive,
// where a program that named none of its symbols would go without it.
//
// A block's size is the allocator's own (its usable size): nothing is
// added to a block. Plain builds allocate with malloc. Sanitizer builds
// hand each form on to the sanitizer's own, so that every report it gives
// (a delete of what new[] made, an overflow, a leak) stays as it was. The
// fuzz build, whose sanitizer is linked statically, leaves operator new
// alone and counts through the sanitizer's allocation hooks; there only
// the run's own check points stop it.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "model/run_counts.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANTEL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVANTEL_ASAN 1
#endif

#if defined(QUORVANTEL_FUZZ_BUILD)

#include <sanitizer/allocator_interface.h>

namespace {
void CountMalloc(const volatile void* block, size_t size) {
  if (block != nullptr) t_run_counts.held += static_cast<int64_t>(size);
}
void CountFree(const volatile void* block) {
  if (block == nullptr || !__sanitizer_get_ownership(const_cast<const void*>(block))) return;
  t_run_counts.held -= static_cast<int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
  if (t_run_counts.held < t_run_counts.floor) RunFreedBelowFloor();
}
const int installed = __sanitizer_install_malloc_and_free_hooks(CountMalloc, CountFree);
}  // namespace

#else

#if defined(QUORVANTEL_ASAN)
#include <dlfcn.h>
// The sanitizer's own allocator calls (GCC ships no header for them).
extern "C" {
int __sanitizer_get_ownership(const volatile void* block);
size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#else
#include <malloc.h>
#include <unistd.h>
#endif

namespace {

#if defined(QUORVANTEL_ASAN)
// The sanitizer's form of the same name, found once: it is the next
// definition after this program's own.
template <typename Function>
Function Next(const char* mangled) {
  static_assert(sizeof(Function) == sizeof(void*));
  void* found = dlsym(RTLD_NEXT, mangled);
  if (found == nullptr) std::abort();
  Function function;
  __builtin_memcpy(&function, &found, sizeof function);
  return function;
}
#define NEXT(type, mangled)                       \
  static const type next = Next<type>(mangled); \
  (void)0
size_t BlockSize(const void* block) {
  // A block the sanitizer does not own (a double free) is left for its
  // delete to report, as it would have.
  return __sanitizer_get_ownership(block) ? __sanitizer_get_allocated_size(block) : 0;
}
#else
// glibc keeps a block's size in the word before it, with flags in its low
// bits (2: the block is a mapping of its own, whose usable part is one word
// shorter). Reading it costs a few instructions where malloc_usable_size,
// with its checks, costs some twenty at every allocation and free of the
// program. It is taken only where it gives what malloc_usable_size gives
// for blocks of every kind, checked once at start; before that check, and
// on an allocator laid out otherwise, malloc_usable_size is asked.
size_t SizeWordBlockSize(const void* block) {
  size_t word;
  // Through an integer: the compiler, which sees a block malloc just gave,
  // would take the word before it for a read out of bounds.
  const uintptr_t before = reinterpret_cast<uintptr_t>(block) - sizeof word;
  __builtin_memcpy(&word, reinterpret_cast<const void*>(before), sizeof word);
  // One word of header; a mapping loses one more ((word & 2) << 2 is 8).
  return (word & ~size_t{7}) - sizeof word - ((word & 2) << 2);
}

// glibc's blocks are never page-aligned (a mapped one starts two words into
// its mapping), so the word before one lies on the block's own page. A
// page-aligned block comes from another allocator, and the page before it
// may not be mapped: that word is not read.
bool SizeWordReadable(const void* block) {
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  return reinterpret_cast<uintptr_t>(block) % page >= sizeof(size_t);
}

// Blocks of every kind: in the heap, small and large, and a mapping of its
// own. The mapped one is over 32 MB: glibc raises its mmap threshold when
// a smaller mapped block is freed, and would then serve the program's
// blocks of 128 KB to that size from the heap, as a program that never ran
// this check would not.
bool SizeWordMatchesAllocator() {
  for (const size_t size :
       {size_t{1}, size_t{24}, size_t{25}, size_t{100}, size_t{1000}, size_t{70000}, size_t{33} << 20}) {
    void* block = std::malloc(size);
    if (block == nullptr) return false;
    const bool same = SizeWordReadable(block) && SizeWordBlockSize(block) == malloc_usable_size(block);
    std::free(block);
    if (!same) return false;
  }
  return true;
}

const bool size_word_matches = SizeWordMatchesAllocator();

size_t BlockSize(const void* block) {
  return size_word_matches ? SizeWordBlockSize(block) : malloc_usable_size(const_cast<void*>(block));
}
#endif

inline void Counted(const void* block) {
  if (block != nullptr) t_run_counts.held += static_cast<int64_t>(BlockSize(block));
}

inline void Uncount(const void* block) {
  if (block == nullptr) return;
  t_run_counts.held -= static_cast<int64_t>(BlockSize(block));
  if (t_run_counts.held < t_run_counts.floor) [[unlikely]]
    RunFreedBelowFloor();
}

inline void Check(size_t size) {
  if (PassesRunThreshold(size)) [[unlikely]]
    RunHeldPastThreshold(size);
}

inline bool CheckNoThrow(size_t size) { return !PassesRunThreshold(size) || !RunWouldStop(size); }

#if !defined(QUORVANTEL_ASAN)
// What operator new does when malloc fails: the new handler, then again.
[[gnu::noinline, gnu::returns_nonnull]] void* PlainAfterFailure(size_t size) {
  for (;;) {
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  }
}

// Inlined into every operator new: the program allocates often, and a call
// more per allocation shows in what a small board costs.
inline void* Plain(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) [[unlikely]]
    block = PlainAfterFailure(size);
  return block;
}

void* Aligned(size_t size, std::align_val_t alignment) {
  const size_t align = static_cast<size_t>(alignment);
  for (;;) {
    void* block = nullptr;
    if (posix_memalign(&block, align < sizeof(void*) ? sizeof(void*) : align, size == 0 ? 1 : size) == 0)
      return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

template <typename Allocate>
void* NoThrow(Allocate allocate) noexcept {
  try {
    return allocate();
  } catch (...) {
    return nullptr;
  }
}
#endif

}  // namespace

#if defined(QUORVANTEL_ASAN)

using NewFn = void* (*)(size_t);
using NewAlignedFn = void* (*)(size_t, std::align_val_t);
using NewNoThrowFn = void* (*)(size_t, const std::nothrow_t&) noexcept;
using NewAlignedNoThrowFn = void* (*)(size_t, std::align_val_t, const std::nothrow_t&) noexcept;
using DeleteFn = void (*)(void*) noexcept;
using DeleteSizedFn = void (*)(void*, size_t) noexcept;
using DeleteAlignedFn = void (*)(void*, std::align_val_t) noexcept;
using DeleteSizedAlignedFn = void (*)(void*, size_t, std::align_val_t) noexcept;
using DeleteNoThrowFn = void (*)(void*, const std::nothrow_t&) noexcept;
using DeleteAlignedNoThrowFn = void (*)(void*, std::align_val_t, const std::nothrow_t&) noexcept;

#define ALLOCATE(type, mangled, ...)  \
  NEXT(type, mangled);                \
  void* block = next(__VA_ARGS__);    \
  Counted(block);                     \
  return block
#define FREE(type, mangled, ...) \
  NEXT(type, mangled);           \
  Uncount(block);                \
  next(__VA_ARGS__)

void* operator new(size_t size) {
  Check(size);
  ALLOCATE(NewFn, "_Znwm", size);
}
void* operator new[](size_t size) {
  Check(size);
  ALLOCATE(NewFn, "_Znam", size);
}
void* operator new(size_t size, std::align_val_t alignment) {
  Check(size);
  ALLOCATE(NewAlignedFn, "_ZnwmSt11align_val_t", size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
  Check(size);
  ALLOCATE(NewAlignedFn, "_ZnamSt11align_val_t", size, alignment);
}
void* operator new(size_t size, const std::nothrow_t& tag) noexcept {
  if (!CheckNoThrow(size)) return nullptr;
  ALLOCATE(NewNoThrowFn, "_ZnwmRKSt9nothrow_t", size, tag);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  if (!CheckNoThrow(size)) return nullptr;
  ALLOCATE(NewNoThrowFn, "_ZnamRKSt9nothrow_t", size, tag);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  if (!CheckNoThrow(size)) return nullptr;
  ALLOCATE(NewAlignedNoThrowFn, "_ZnwmSt11align_val_tRKSt9nothrow_t", size, alignment, tag);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  if (!CheckNoThrow(size)) return nullptr;
  ALLOCATE(NewAlignedNoThrowFn, "_ZnamSt11align_val_tRKSt9nothrow_t", size, alignment, tag);
}

void operator delete(void* block) noexcept { FREE(DeleteFn, "_ZdlPv", block); }
void operator delete[](void* block) noexcept { FREE(DeleteFn, "_ZdaPv", block); }
void operator delete(void* block, size_t size) noexcept { FREE(DeleteSizedFn, "_ZdlPvm", block, size); }
void operator delete[](void* block, size_t size) noexcept { FREE(DeleteSizedFn, "_ZdaPvm", block, size); }
void operator delete(void* block, std::align_val_t alignment) noexcept {
  FREE(DeleteAlignedFn, "_ZdlPvSt11align_val_t", block, alignment);
}
void operator delete[](void* block, std::align_val_t alignment) noexcept {
  FREE(DeleteAlignedFn, "_ZdaPvSt11align_val_t", block, alignment);
}
void operator delete(void* block, size_t size, std::align_val_t alignment) noexcept {
  FREE(DeleteSizedAlignedFn, "_ZdlPvmSt11align_val_t", block, size, alignment);
}
void operator delete[](void* block, size_t size, std::align_val_t alignment) noexcept {
  FREE(DeleteSizedAlignedFn, "_ZdaPvmSt11align_val_t", block, size, alignment);
}
void operator delete(void* block, const std::nothrow_t& tag) noexcept {
  FREE(DeleteNoThrowFn, "_ZdlPvRKSt9nothrow_t", block, tag);
}
void operator delete[](void* block, const std::nothrow_t& tag) noexcept {
  FREE(DeleteNoThrowFn, "_ZdaPvRKSt9nothrow_t", block, tag);
}
void operator delete(void* block, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  FREE(DeleteAlignedNoThrowFn, "_ZdlPvSt11align_val_tRKSt9nothrow_t", block, alignment, tag);
}
void operator delete[](void* block, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  FREE(DeleteAlignedNoThrowFn, "_ZdaPvSt11align_val_tRKSt9nothrow_t", block, alignment, tag);
}

#else

void* operator new(size_t size) {
  Check(size);
  void* block = Plain(size);
  Counted(block);
  return block;
}
void* operator new[](size_t size) { return ::operator new(size); }
void* operator new(size_t size, std::align_val_t alignment) {
  Check(size);
  void* block = Aligned(size, alignment);
  Counted(block);
  return block;
}
void* operator new[](size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (!CheckNoThrow(size)) return nullptr;
  return NoThrow([size] {
    void* block = Plain(size);
    Counted(block);
    return block;
  });
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  if (!CheckNoThrow(size)) return nullptr;
  return NoThrow([size, alignment] {
    void* block = Aligned(size, alignment);
    Counted(block);
    return block;
  });
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, alignment, tag);
}

void operator delete(void* block) noexcept {
  Uncount(block);
  std::free(block);
}
void operator delete[](void* block) noexcept { ::operator delete(block); }
void operator delete(void* block, size_t) noexcept { ::operator delete(block); }
void operator delete[](void* block, size_t) noexcept { ::operator delete(block); }
void operator delete(void* block, std::align_val_t) noexcept { ::operator delete(block); }
void operator delete[](void* block, std::align_val_t) noexcept { ::operator delete(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { ::operator delete(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { ::operator delete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { ::operator delete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { ::operator delete(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { ::operator delete(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { ::operator delete(block); }

#endif
#endif
