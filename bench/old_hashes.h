// The hashes the readers' tables used before they were keyed, and keys
// built to flood them: the flood benchmarks feed these keys to the keyed
// tables, beside random keys of the same size, and count how many of them
// the old hashes piled together, so that a flood that stopped flooding
// shows in its counter.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace old_hashes {

// libstdc++'s std::hash of a text is MurmurHash64A with a fixed seed. Each
// 8-byte block passes a bijection g and is folded in by (h ^ g(k)) * m, so
// after any block a next block that brings h to a chosen value exists and
// is found by inverting g: every key of the same length and the same
// blocks around those two has the same hash.
constexpr uint64_t kMul = 0xc6a4a7935bd1e995ull;
constexpr uint64_t kSeed = 0xc70f6907ull;

inline uint64_t ShiftMix(uint64_t v) { return v ^ (v >> 47); }
inline uint64_t InverseOfMul() {
  uint64_t inverse = kMul;
  for (int i = 0; i < 6; ++i) inverse *= 2 - kMul * inverse;
  return inverse;
}
inline uint64_t Mix(uint64_t k) { return ShiftMix(k * kMul) * kMul; }
inline uint64_t Unmix(uint64_t d) {
  static const uint64_t inverse = InverseOfMul();
  return ShiftMix(d * inverse) * inverse;
}
inline uint64_t WordOf(std::string_view eight) {
  uint64_t word = 0;
  for (int i = 0; i < 8; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(eight[i])) << (8 * i);
  return word;
}
inline std::string WordText(uint64_t word) {
  std::string text(8, ' ');
  for (int i = 0; i < 8; ++i) text[i] = static_cast<char>(word >> (8 * i));
  return text;
}

using ByteTest = bool (*)(unsigned char);

// Printable ASCII but for field separators and quotes, and Latin-1 letters
// above 0xA0: bytes every reader of separated fields keeps in a text.
inline bool IsTextByte(unsigned char byte) {
  if (byte >= 0xA0) return true;
  if (byte < 0x21 || byte > 0x7E) return false;
  return std::string_view("\"'|,;=").find(static_cast<char>(byte)) == std::string_view::npos;
}
// As a text byte, but for XML's markup, escapes, and the marks that make a
// designator a power symbol or unannotated: a name any format takes as it
// is.
inline bool IsNameByte(unsigned char byte) {
  return IsTextByte(byte) && std::string_view("<>&#?$\\~{}").find(static_cast<char>(byte)) == std::string_view::npos;
}
inline bool AllBytes(uint64_t word, ByteTest test) {
  for (int i = 0; i < 8; ++i)
    if (!test(static_cast<unsigned char>(word >> (8 * i)))) return false;
  return true;
}
inline uint64_t RandomWord(std::mt19937_64& random, ByteTest test) {
  static thread_local ByteTest listed = nullptr;
  static thread_local std::string taken;
  if (listed != test) {
    listed = test;
    taken.clear();
    for (int byte = 1; byte < 256; ++byte)
      if (test(static_cast<unsigned char>(byte))) taken += static_cast<char>(byte);
  }
  uint64_t word = 0;
  for (int i = 0; i < 8; ++i)
    word |= static_cast<uint64_t>(static_cast<unsigned char>(taken[random() % taken.size()])) << (8 * i);
  return word;
}

// `count` distinct 16-byte texts, of the bytes `test` takes, that all have
// one std::hash once `prefix` (whole blocks of 8 bytes) stands before them.
inline std::vector<std::string> CollidingTexts(size_t count, ByteTest test = IsTextByte, std::string_view prefix = {}) {
  if (prefix.size() % 8 != 0) std::abort();
  std::mt19937_64 random(81);
  uint64_t start = kSeed ^ ((prefix.size() + 16) * kMul);
  for (size_t at = 0; at < prefix.size(); at += 8) start = (start ^ Mix(WordOf(prefix.substr(at, 8)))) * kMul;
  const uint64_t target = 0x5DEECE66Dull;
  std::unordered_set<uint64_t> firsts;
  std::vector<std::string> texts;
  while (texts.size() < count) {
    const uint64_t first = RandomWord(random, test);
    const uint64_t second = Unmix(((start ^ Mix(first)) * kMul) ^ target);
    if (!AllBytes(second, test) || !firsts.insert(first).second) continue;
    texts.push_back(WordText(first) + WordText(second));
  }
  // Every text must share one std::hash behind the prefix; a text that does
  // not means the inversion above is wrong, and the flood would be no flood.
  const size_t hash = std::hash<std::string>{}(std::string(prefix) + texts.front());
  for (const std::string& text : texts)
    if (std::hash<std::string>{}(std::string(prefix) + text) != hash) std::abort();
  return texts;
}

// `count` distinct random 16-byte texts of the bytes `test` takes.
inline std::vector<std::string> RandomTexts(size_t count, ByteTest test = IsTextByte) {
  std::mt19937_64 random(77);
  std::unordered_set<std::string> seen;
  std::vector<std::string> texts;
  while (texts.size() < count) {
    std::string text = WordText(RandomWord(random, test)) + WordText(RandomWord(random, test));
    if (seen.insert(text).second) texts.push_back(std::move(text));
  }
  return texts;
}

// The bucket count a std::unordered_map reaches after `entries` inserts,
// one at a time, as the readers filled theirs.
inline size_t StdBucketCount(size_t entries) {
  std::unordered_map<size_t, int> table;
  for (size_t i = 0; i < entries; ++i) table[i];
  return table.bucket_count();
}

// How many of the texts the fullest bucket of a std::unordered_map of them
// held.
inline size_t StdBucketShare(const std::vector<std::string>& texts) {
  const size_t buckets = StdBucketCount(texts.size());
  std::unordered_map<size_t, size_t> per_bucket;
  size_t most = 0;
  for (const std::string& text : texts) most = std::max(most, ++per_bucket[std::hash<std::string>{}(text) % buckets]);
  return most;
}

// The probed table: a key's home was the top bits of its 32-bit mark times
// a fixed multiplier, at a table of a power of two slots, at least twice
// its entries; the home at a smaller table is a prefix of it.
inline uint32_t ProbeMark(size_t hash) {
  const auto wide = static_cast<uint64_t>(hash);
  return static_cast<uint32_t>(wide ^ (wide >> 32)) | 0x80000000u;
}
inline size_t ProbeSlots(size_t entries) {
  size_t slots = 16;
  while (slots < 2 * entries) slots *= 2;
  return slots;
}
inline size_t ProbeHome(size_t hash, size_t slots) {
  int shift = 64;
  for (size_t n = slots; n > 1; n /= 2) --shift;
  return static_cast<size_t>((ProbeMark(hash) * 0x9E3779B97F4A7C15ull) >> shift);
}
// The pairs' hash: each number spread by a multiplier of its own.
inline size_t PairHash(uint64_t first, uint64_t second) {
  return static_cast<size_t>((first * 0x9E3779B97F4A7C15ull) ^ (second * 0xC2B2AE3D27D4EB4Full));
}
inline size_t TextHash(std::string_view text) { return std::hash<std::string_view>{}(text); }

// The longest run of taken slots once the hashes are placed, probing slot
// after slot, in the table of `slots`: the keys a lookup may walk along.
inline size_t ProbeClusterShare(const std::vector<size_t>& hashes, size_t slots) {
  std::vector<char> taken(slots, 0);
  for (const size_t hash : hashes) {
    size_t at = ProbeHome(hash, slots);
    while (taken[at]) at = (at + 1) & (slots - 1);
    taken[at] = 1;
  }
  size_t longest = 0, run = 0;
  for (size_t pass = 0; pass < 2 * slots; ++pass) {  // twice round: a run may wrap
    run = taken[pass & (slots - 1)] ? run + 1 : 0;
    longest = std::max(longest, std::min(run, hashes.size()));
  }
  return longest;
}

}  // namespace old_hashes
