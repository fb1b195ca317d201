// What a text is, for knowing it again on any disk: its size and a fast
// 64-bit digest of its bytes. A file is known by what it holds, never by
// its device and inode: a stick plugged in again, a filesystem mounted from
// another device, a folder moved or copied with `cp -a` give the same file
// other numbers, and FAT makes its inode numbers up at each mount. Not a
// guard against a forger: the record it lies in is this user's own.
#pragma once

#include <cstddef>
#include <cstdint>

struct TextMark {
  uint64_t size = 0;
  uint64_t digest = 0;
  bool operator==(const TextMark&) const = default;
};

// The digest, fed in pieces of any size: the same bytes give the same
// value however they are cut.
class TextDigest {
 public:
  void Add(const char* data, size_t size);
  TextMark Mark() const;

 private:
  uint64_t state_ = 0x9e3779b97f4a7c15ull;
  uint64_t size_ = 0;
  uint64_t pending_ = 0;  // the bytes of a word not yet whole
  unsigned pending_bytes_ = 0;
  void AddWord(uint64_t word);
};

// The mark of every byte of `fd` from its start (pread: the offset is left
// as it is). False when it cannot be read to its end.
bool MarkOfDescriptor(int fd, TextMark& mark);
