// One fault of the heap per run, named by the first argument, made through
// the program's replaced operator new and delete: the sanitizer must
// report each as it reports it without them. Exit 2 for an unknown name;
// a fault the sanitizer missed ends with 0.
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Keeps the compiler from dropping a read or a block nobody uses.
void Keep(const void* block) { asm volatile("" : : "r"(block) : "memory"); }
char Read(const char* at) {
  const char byte = *static_cast<const volatile char*>(at);
  Keep(at);
  return byte;
}

struct Fault {
  const char* name;
  void (*make)();
};

constexpr std::align_val_t kAligned{64};

const Fault kFaults[] = {
    {"new-array-delete", [] {
       char* block = new char[10];
       Keep(block);
       delete block;
     }},
    {"new-delete-array", [] {
       char* block = new char;
       Keep(block);
       delete[] block;
     }},
    {"malloc-delete", [] {
       char* block = static_cast<char*>(std::malloc(10));
       Keep(block);
       delete block;
     }},
    {"new-free", [] {
       char* block = new char;
       Keep(block);
       std::free(block);
     }},
    {"nothrow-new-array-delete", [] {
       char* block = new (std::nothrow) char[10];
       Keep(block);
       delete block;
     }},
    {"sized-delete-wrong-size", [] {
       void* block = ::operator new(32);
       Keep(block);
       ::operator delete(block, size_t{64});
     }},
    {"aligned-new-plain-delete", [] {
       void* block = ::operator new(32, kAligned);
       Keep(block);
       ::operator delete(block);
     }},
    {"aligned-delete-wrong-alignment", [] {
       void* block = ::operator new(32, kAligned);
       Keep(block);
       ::operator delete(block, std::align_val_t{128});
     }},
    {"aligned-new-array-overflow", [] {
       char* block = static_cast<char*>(::operator new[](40, kAligned));
       Read(block + 40);
       ::operator delete[](block, kAligned);
     }},
    {"use-after-free", [] {
       char* block = new char[10];
       Keep(block);
       delete[] block;
       Read(block + 1);
     }},
    {"aligned-use-after-free", [] {
       char* block = static_cast<char*>(::operator new(32, kAligned));
       Keep(block);
       ::operator delete(block, kAligned);
       Read(block + 1);
     }},
    {"nothrow-use-after-free", [] {
       char* block = new (std::nothrow) char[10];
       Keep(block);
       delete[] block;
       Read(block + 1);
     }},
    {"overflow", [] {
       char* block = new char[10];
       Read(block + 10);
       delete[] block;
     }},
    {"leak", [] {
       char* block = new char[10];
       Keep(block);
       block = nullptr;
     }},
    {"double-free", [] {
       char* block = new char[10];
       Keep(block);
       delete[] block;
       delete[] block;
     }},
    {"huge", [] {
       char* block = new char[size_t{1} << 45];
       Keep(block);
       delete[] block;
     }},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  for (const Fault& fault : kFaults) {
    if (std::strcmp(fault.name, argv[1]) != 0) continue;
    fault.make();
    return 0;
  }
  return 2;
}
