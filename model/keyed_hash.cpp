#include "model/keyed_hash.h"

#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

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

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// One word of 1 to 16 hexadecimal digits, all of `text`.
std::optional<uint64_t> ParseHexWord(std::string_view text) {
  if (text.empty() || text.size() > 16) return std::nullopt;
  uint64_t word = 0;
  for (const char c : text) {
    if (!IsHexDigit(c)) return std::nullopt;
    word = word << 4 | static_cast<uint64_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return word;
}

// SplitMix64's finaliser: every bit of `x` reaches every bit of the result.
uint64_t Mixed(uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
uint64_t SplitMix64(uint64_t& state) { return Mixed(state += 0x9E3779B97F4A7C15ull); }

// Without any random source the program still runs, with a secret no file
// can know in advance: the clock to the nanosecond, the process id, and the
// addresses of a stack word and of a static one (both moved by
// address-space randomisation), mixed into both words. A count of the
// draws keeps two draws of one nanosecond apart.
HashSecret SecretWithoutRandomSource() {
  static std::atomic<uint64_t> draws{0};
  const uint64_t stack_word = 0;
  uint64_t state = 0;
  for (const uint64_t ingredient :
       {static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()),
        static_cast<uint64_t>(getpid()), static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&stack_word)),
        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&draws)), draws.fetch_add(1, std::memory_order_relaxed)})
    state = Mixed(state ^ ingredient) + 0x9E3779B97F4A7C15ull;
  HashSecret secret;
  secret.k0 = SplitMix64(state);
  secret.k1 = SplitMix64(state);
  return secret;
}

}  // namespace

std::optional<HashSecret> ParseHashSecret(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<uint64_t> k0 = ParseHexWord(text.substr(0, colon));
  const std::optional<uint64_t> k1 = ParseHexWord(text.substr(colon + 1));
  if (!k0 || !k1) return std::nullopt;
  return HashSecret{*k0, *k1};
}

bool SystemRandomWords(uint64_t (&words)[2]) {
  return getrandom(words, sizeof words, 0) == static_cast<ssize_t>(sizeof words);
}

// std::random_device throws where it has no source to open. A failed
// allocation is no such case: it goes on up (run_limit.h).
bool DeviceRandomWords(uint64_t (&words)[2]) {
  try {
    std::random_device device;
    for (uint64_t& word : words) word = (static_cast<uint64_t>(device()) << 32) ^ device();
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

HashSecret DrawHashSecret(const char* fixed, std::initializer_list<RandomWords> sources) {
  if (fixed != nullptr)
    if (const std::optional<HashSecret> secret = ParseHashSecret(fixed)) return *secret;
  for (const RandomWords source : sources) {
    uint64_t words[2];
    if (source(words)) return HashSecret{words[0], words[1]};
  }
  return SecretWithoutRandomSource();
}

const HashSecret& ProcessHashSecret() {
  static const HashSecret secret =
      DrawHashSecret(std::getenv("QUORVANTEL_HASH_SECRET"), {SystemRandomWords, DeviceRandomWords});
  return secret;
}

// SplitMix64 from the secret: the tables are as unknown to a file as the
// secret itself, and filling them costs a few instructions a word rather
// than a system call or a SipHash each. The second number's tables take a
// stream of their own.
TabulationTables DrawTabulationTables(const HashSecret& secret, bool second) {
  TabulationTables tables;
  uint64_t state = secret.k0 ^ RotateLeft(secret.k1, 29) ^ (second ? 0x2545F4914F6CDD1Dull : 0x5851F42D4C957F2Dull);
  for (auto& table : tables.words)
    for (uint64_t& word : table) word = SplitMix64(state);
  return tables;
}

const TabulationTables& ProcessTabulationTables() {
  static const TabulationTables tables = DrawTabulationTables(ProcessHashSecret(), false);
  return tables;
}

const TabulationTables& ProcessPairTables() {
  static const TabulationTables tables = DrawTabulationTables(ProcessHashSecret(), true);
  return tables;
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
