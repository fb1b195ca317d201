/*
 * Computes a TextMark: a text's byte count and a 64-bit digest, fed in pieces. Add packs bytes
 * into words, carrying up to seven leftover bytes in pending_ between calls, so one text gives the
 * same mark however it is split. Mark folds in any leftover bytes with their count, then the size.
 */
#include "model/commit/text_mark.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr uint64_t kMultiplier = 0xff51afd7ed558ccdull;

uint64_t Mix(uint64_t value) {
  value ^= value >> 33;
  value *= kMultiplier;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53ull;
  return value ^ (value >> 33);
}

}  // namespace

void TextDigest::AddWord(uint64_t word) {
  state_ = (state_ ^ Mix(word)) * kMultiplier;
  state_ = (state_ << 29) | (state_ >> 35);
}

void TextDigest::Add(const char* data, size_t size) {
  size_ += size;
  while (size > 0 && pending_bytes_ != 0) {
    pending_ |= static_cast<uint64_t>(static_cast<unsigned char>(*data++)) << (8 * pending_bytes_);
    --size;
    if (++pending_bytes_ == 8) {
      AddWord(pending_);
      pending_ = 0;
      pending_bytes_ = 0;
    }
  }
  for (; size >= 8; data += 8, size -= 8) {
    uint64_t word;
    std::memcpy(&word, data, 8);  // little-endian machines only, as the rest of the program
    AddWord(word);
  }
  for (; size > 0; --size)
    pending_ |= static_cast<uint64_t>(static_cast<unsigned char>(*data++)) << (8 * pending_bytes_++);
}

TextMark TextDigest::Mark() const {
  uint64_t last = state_;
  // Leftover bytes fill at most the low 56 bits, so their count goes in the top byte: one byte
  // 0x61 folds as 0x61 | 1<<56, apart from "a\0".
  if (pending_bytes_ != 0) last = (last ^ Mix(pending_ | (uint64_t{pending_bytes_} << 56))) * kMultiplier;
  return {size_, Mix(last ^ size_)};
}

bool MarkOfDescriptor(int fd, TextMark& mark) {
  TextDigest digest;
  char block[65536];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, block, sizeof block, at);
    // An interrupted read is retried at the same offset.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    digest.Add(block, static_cast<size_t>(got));
    at += got;
  }
  mark = digest.Mark();
  return true;
}
