// Hashes that an input file cannot steer. Every table whose keys come from
// a file (designators, texts, names, record numbers) hashes through here:
// with a fixed hash, keys that share one bucket are found by brute force in
// minutes, and a file of such keys turns every lookup into a walk along
// them, so a read that takes a second takes hours. The secret is drawn at
// random once per process; tables that live across runs in the window keep
// their hashes for the whole session. No output depends on it: no table's
// order ever reaches a file or the log.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct HashSecret {
  uint64_t k0 = 0;
  uint64_t k1 = 0;
  bool operator==(const HashSecret&) const = default;
};

// A secret written "k0:k1": two hexadecimal words of 1 to 16 digits each,
// either case, and nothing else (no blanks, sign or "0x"). Anything else is
// no secret, so that a typo cannot fix a known one.
std::optional<HashSecret> ParseHashSecret(std::string_view text);

// A source of random words: fills both and says whether it could.
using RandomWords = bool (*)(uint64_t (&words)[2]);
// The system's sources, in the order the process tries them: getrandom,
// then std::random_device.
bool SystemRandomWords(uint64_t (&words)[2]);
bool DeviceRandomWords(uint64_t (&words)[2]);

// The secret `fixed` names when it is well formed; otherwise two words of
// the first of `sources` that gives them; and where none does, a mix of the
// clock, the process id and an address, which no file can know in advance.
HashSecret DrawHashSecret(const char* fixed, std::initializer_list<RandomWords> sources);

// The process's secret, drawn on the first look-up of any keyed table, from
// the system's sources above.
// QUORVANTEL_HASH_SECRET in the environment ("k0:k1" as above) fixes it
// instead, so that tests and benchmarks repeat exactly from run to run.
const HashSecret& ProcessHashSecret();

// SipHash of the bytes under `key`: a keyed hash made for exactly this,
// whose collisions cannot be found without the key. The tables take
// SipHash-1-3, half the rounds of the authors' SipHash-2-4 and as sound for
// a hash table's keys; both share one body, so the reference vectors of the
// one check the other.
uint64_t SipHash24(const HashSecret& key, const void* bytes, size_t length);
uint64_t SipHash13(const HashSecret& key, const void* bytes, size_t length);

// Tables of random words drawn from a secret, one per byte of a 64-bit
// number. Simple tabulation is fast, and unlike a random multiplier it
// keeps linear probing short for any set of keys a file can hold.
struct TabulationTables {
  uint64_t words[8][256];
};
// The tables of one number (`second` false), or of the second number of a
// wide pair (`second` true), drawn from `secret`.
TabulationTables DrawTabulationTables(const HashSecret& secret, bool second);
// The process's tables of one number, drawn on first use.
const TabulationTables& ProcessTabulationTables();
// The tables of a wide pair's second number: only a pair of 2^32 or more
// needs them, so they are drawn on its first look-up, and a file without
// one never pays for them.
const TabulationTables& ProcessPairTables();

inline uint64_t TabulationHash(const TabulationTables& tables, uint64_t number) {
  uint64_t hash = 0;
  for (int byte = 0; byte < 8; ++byte) hash ^= tables.words[byte][(number >> (8 * byte)) & 0xFF];
  return hash;
}

inline size_t KeyedHash(std::string_view text) {
  return static_cast<size_t>(SipHash13(ProcessHashSecret(), text.data(), text.size()));
}

inline size_t KeyedHash(uint64_t number) {
  return static_cast<size_t>(TabulationHash(ProcessTabulationTables(), number));
}
// A fraction would be cut to a whole number, and all of one whole number
// would share a hash: keys are integers only.
template <std::floating_point Real>
size_t KeyedHash(Real) = delete;

// The hash of a pair of numbers, such as an owner and a text's number. A
// pair of 32-bit numbers, as a reader's record numbers are, is one 64-bit
// key: half the table look-ups of a wide pair, on the hottest of a sheet's
// look-ups.
inline size_t KeyedHashOfPair(uint64_t first, uint64_t second) {
  if (((first | second) >> 32) == 0) return KeyedHash(first << 32 | second);
  return static_cast<size_t>(TabulationHash(ProcessTabulationTables(), first) ^
                             TabulationHash(ProcessPairTables(), second));
}
template <typename First, typename Second>
  requires(std::floating_point<First> || std::floating_point<Second>)
size_t KeyedHashOfPair(First, Second) = delete;

// Hash functors for the standard unordered containers. The text hash is
// transparent, so a table of std::string finds a std::string_view.
struct KeyedTextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return KeyedHash(text); }
  size_t operator()(const std::string& text) const { return KeyedHash(std::string_view(text)); }
  size_t operator()(const char* text) const { return KeyedHash(std::string_view(text)); }
};

struct KeyedNumberHash {
  template <std::integral Number>
  size_t operator()(Number number) const {
    return KeyedHash(static_cast<uint64_t>(number));
  }
};

// The standard tables keyed by a file's texts or numbers. A text table
// finds a std::string_view without copying it into a std::string.
template <typename Value, typename Text = std::string>
using KeyedTextMap = std::unordered_map<Text, Value, KeyedTextHash, std::equal_to<>>;
template <typename Text = std::string>
using KeyedTextSet = std::unordered_set<Text, KeyedTextHash, std::equal_to<>>;
template <typename Number, typename Value>
using KeyedNumberMap = std::unordered_map<Number, Value, KeyedNumberHash>;
template <typename Number>
using KeyedNumberSet = std::unordered_set<Number, KeyedNumberHash>;
