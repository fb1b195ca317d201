#include "model/keyed_hash.h"

#include <sys/random.h>

#include <cstdlib>
#include <cstring>
#include <random>

namespace {

uint64_t RotateLeft(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct SipState {
  uint64_t v0, v1, v2, v3;
  void Round() {
    v0 += v1;
    v1 = RotateLeft(v1, 13);
    v1 ^= v0;
    v0 = RotateLeft(v0, 32);
    v2 += v3;
    v3 = RotateLeft(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = RotateLeft(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = RotateLeft(v1, 17);
    v1 ^= v2;
    v2 = RotateLeft(v2, 32);
  }
};

uint64_t LittleEndianWord(const unsigned char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return word;
}

bool ReadFixedSecret(HashSecret& secret) {
  const char* text = std::getenv("QUORVANTEL_HASH_SECRET");
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  secret.k0 = std::strtoull(text, &end, 16);
  secret.k1 = (end != nullptr && *end == ':') ? std::strtoull(end + 1, nullptr, 16) : 0;
  return true;
}

HashSecret DrawSecret() {
  HashSecret secret;
  if (ReadFixedSecret(secret)) return secret;
  uint64_t words[2];
  if (getrandom(words, sizeof words, 0) == static_cast<ssize_t>(sizeof words)) {
    secret.k0 = words[0];
    secret.k1 = words[1];
  } else {
    std::random_device device;
    secret.k0 = (static_cast<uint64_t>(device()) << 32) ^ device();
    secret.k1 = (static_cast<uint64_t>(device()) << 32) ^ device();
  }
  return secret;
}

// SplitMix64 from the secret: the tables are as unknown to a file as the
// secret itself, and filling them costs a few instructions a word rather
// than a system call or a SipHash each.
TabulationTables* DrawTables(const HashSecret& secret) {
  auto* tables = new TabulationTables;
  uint64_t state = secret.k0 ^ RotateLeft(secret.k1, 29) ^ 0x5851F42D4C957F2Dull;
  for (auto& table : tables->words)
    for (uint64_t& word : table) {
      uint64_t z = (state += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  return tables;
}

}  // namespace

const HashSecret& ProcessHashSecret() {
  static const HashSecret secret = DrawSecret();
  return secret;
}

const TabulationTables& ProcessTabulationTables() {
  static const TabulationTables* tables = DrawTables(ProcessHashSecret());
  return *tables;
}

namespace {

// `compression` rounds for each word taken in, `finalization` rounds at the end.
template <int compression, int finalization>
uint64_t SipHash(const HashSecret& key, const void* data, size_t length) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  SipState state{key.k0 ^ 0x736F6D6570736575ull, key.k1 ^ 0x646F72616E646F6Dull, key.k0 ^ 0x6C7967656E657261ull,
                 key.k1 ^ 0x7465646279746573ull};
  const auto absorb = [&state](uint64_t word) {
    state.v3 ^= word;
    for (int round = 0; round < compression; ++round) state.Round();
    state.v0 ^= word;
  };
  const size_t whole = length - length % 8;
  for (size_t at = 0; at < whole; at += 8) absorb(LittleEndianWord(bytes + at));
  uint64_t last = static_cast<uint64_t>(length) << 56;
  for (size_t at = whole; at < length; ++at) last |= static_cast<uint64_t>(bytes[at]) << (8 * (at - whole));
  absorb(last);
  state.v2 ^= 0xFF;
  for (int round = 0; round < finalization; ++round) state.Round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

}  // namespace

uint64_t SipHash24(const HashSecret& key, const void* data, size_t length) { return SipHash<2, 4>(key, data, length); }

uint64_t SipHash13(const HashSecret& key, const void* data, size_t length) { return SipHash<1, 3>(key, data, length); }
