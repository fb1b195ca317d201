#include "model/keyed_hash.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "child_test_run.h"
#include "model/open_hash_table.h"
#include "test_support.h"

namespace {

// No table can be keyed by a fraction, which would be cut to a whole number.
static_assert(std::is_invocable_v<KeyedNumberHash, int> && std::is_invocable_v<KeyedNumberHash, uint64_t>);
static_assert(!std::is_invocable_v<KeyedNumberHash, double> && !std::is_invocable_v<KeyedNumberHash, float>);

TEST(HashSecretTextTest, OnlyTwoHexadecimalWordsJoinedByAColonAreASecret) {
  struct Case {
    const char* text;
    bool taken;
    HashSecret secret;
  };
  const Case cases[] = {
      {"0123456789abcdef:fedcba9876543210", true, {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull}},
      {"ABCDEF:1", true, {0xABCDEF, 1}},
      {"0:0", true, {0, 0}},
      {"ffffffffffffffff:0000000000000001", true, {~0ull, 1}},
      // Typos, which must not give a known secret such as 0:0 or 12:0.
      {"", false, {}},
      {"zz", false, {}},
      {"hello world", false, {}},
      {"12,34", false, {}},
      {"12:34junk", false, {}},
      {"12:34:56", false, {}},
      {"12", false, {}},
      {":34", false, {}},
      {"12:", false, {}},
      {"1:", false, {}},
      {":", false, {}},
      {"10000000000000000:1", false, {}},  // 17 digits
      {"1:10000000000000000", false, {}},
      {"0x12:34", false, {}},
      {"12:0x34", false, {}},
      {" 12:34", false, {}},
      {"12:34 ", false, {}},
      {"12 :34", false, {}},
      {"+12:34", false, {}},
      {"-12:34", false, {}},
      {"12:34\n", false, {}},
      {"1g:34", false, {}},
  };
  for (const Case& c : cases) {
    const std::optional<HashSecret> secret = ParseHashSecret(c.text);
    ASSERT_EQ(secret.has_value(), c.taken) << '"' << c.text << '"';
    if (c.taken) EXPECT_EQ(*secret, c.secret) << c.text;
  }
}

bool Fails(uint64_t (&)[2]) { return false; }
bool GivesOneTwo(uint64_t (&words)[2]) {
  words[0] = 1;
  words[1] = 2;
  return true;
}
bool GivesThreeFour(uint64_t (&words)[2]) {
  words[0] = 3;
  words[1] = 4;
  return true;
}

TEST(HashSecretTextTest, AMalformedSecretIsIgnoredAndTheFirstRandomSourceThatGivesWordsIsTaken) {
  EXPECT_EQ(DrawHashSecret("5:6", {GivesOneTwo}), (HashSecret{5, 6}));
  for (const char* refused : {"zz", "hello world", "12,34", "12:34junk", ""})
    EXPECT_EQ(DrawHashSecret(refused, {GivesOneTwo}), (HashSecret{1, 2})) << refused;
  EXPECT_EQ(DrawHashSecret(nullptr, {GivesOneTwo, GivesThreeFour}), (HashSecret{1, 2}));
  EXPECT_EQ(DrawHashSecret(nullptr, {Fails, GivesThreeFour}), (HashSecret{3, 4}));
}

// Two draws alike, or the known secret, would mean a source is not random.
TEST(HashSecretTextTest, EachOfTheSystemsRandomSourcesGivesAFreshSecretEachDraw) {
  for (const RandomWords source : {SystemRandomWords, DeviceRandomWords}) {
    const HashSecret first = DrawHashSecret(nullptr, {source});
    const HashSecret second = DrawHashSecret(nullptr, {source});
    EXPECT_NE(first, HashSecret{});
    EXPECT_NE(first, second);
  }
  const char* fixed = std::getenv("QUORVANTEL_HASH_SECRET");
  if (fixed == nullptr || !ParseHashSecret(fixed)) EXPECT_NE(ProcessHashSecret(), HashSecret{});
}

// Without a random source the secret still differs from draw to draw and
// from the known 0:0.
TEST(HashSecretTextTest, WithoutARandomSourceTheSecretIsStillUnknown) {
  std::set<std::pair<uint64_t, uint64_t>> secrets;
  for (int draw = 0; draw < 64; ++draw) {
    const HashSecret secret = DrawHashSecret(nullptr, {Fails, Fails});
    EXPECT_NE(secret.k0, 0u);
    EXPECT_NE(secret.k1, 0u);
    secrets.insert({secret.k0, secret.k1});
  }
  EXPECT_EQ(secrets.size(), 64u);
}

// The reference key of SipHash's authors: bytes 00 01 ... 0f.
constexpr HashSecret kReferenceKey{0x0706050403020100ull, 0x0F0E0D0C0B0A0908ull};

std::string CountingBytes(size_t length) {
  std::string bytes;
  for (size_t at = 0; at < length; ++at) bytes += static_cast<char>(at);
  return bytes;
}

TEST(KeyedHashTest, SipHashGivesTheReferenceVectors) {
  struct Case {
    size_t length;
    uint64_t hash;
  };
  // The message 00 01 ... of each length under the reference key; the
  // 15-byte one is the worked example of the authors' paper.
  for (const Case& c : {Case{0, 0x726FDB47DD0E0E31ull}, Case{1, 0x74F839C593DC67FDull},
                        Case{15, 0xA129CA6149BE45E5ull}}) {
    const std::string message = CountingBytes(c.length);
    EXPECT_EQ(SipHash24(kReferenceKey, message.data(), message.size()), c.hash) << "length " << c.length;
  }
}

TEST(KeyedHashTest, SipHash13GivesTheVectorsOfAnotherImplementation) {
  struct Case {
    size_t length;
    uint64_t hash;
  };
  // The message 00 01 ... of each length under a zero key, as CPython's
  // string hash (SipHash-1-3, hash seed 0) gives it.
  for (const Case& c : {Case{1, 0x68A914128E01E473ull}, Case{7, 0x2F098AB0C751325Aull},
                        Case{8, 0xEAD411E67EBE2EEAull}, Case{15, 0xF30EB725BB91C9EAull},
                        Case{16, 0x8972188433A5C5B7ull}, Case{63, 0x385D3E39E5F37359ull}}) {
    const std::string message = CountingBytes(c.length);
    EXPECT_EQ(SipHash13(HashSecret{}, message.data(), message.size()), c.hash) << "length " << c.length;
  }
}

// Past 255 bytes the length in the last word wraps, as the algorithm
// takes it modulo 256; the lengths run beyond that.
TEST(KeyedHashTest, SipHashAgreesWithLibsodiumOnEveryLengthTo300BytesAndManyKeys) {
  ASSERT_GE(sodium_init(), 0);
  std::mt19937_64 random(12345);
  for (size_t length = 0; length <= 300; ++length) {
    for (int round = 0; round < 8; ++round) {
      std::string message(length, '\0');
      for (char& byte : message) byte = static_cast<char>(random());
      const HashSecret key{random(), random()};
      unsigned char key_bytes[crypto_shorthash_siphash24_KEYBYTES];
      for (int at = 0; at < 8; ++at) {
        key_bytes[at] = static_cast<unsigned char>(key.k0 >> (8 * at));
        key_bytes[8 + at] = static_cast<unsigned char>(key.k1 >> (8 * at));
      }
      unsigned char out[crypto_shorthash_siphash24_BYTES];
      crypto_shorthash_siphash24(out, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                 key_bytes);
      uint64_t expected = 0;
      for (int at = 0; at < 8; ++at) expected |= static_cast<uint64_t>(out[at]) << (8 * at);
      ASSERT_EQ(SipHash24(key, message.data(), message.size()), expected) << "length " << length;
    }
  }
}

// How far lookups walk in a probed table of the keys' hashes.
template <typename Key, typename Hash>
OpenHashTable<uint32_t>::Probes ProbesOf(const std::vector<Key>& keys, Hash hash) {
  OpenHashTable<uint32_t> table;
  for (size_t at = 0; at < keys.size(); ++at) table.Insert(hash(keys[at]), static_cast<uint32_t>(at));
  return table.ProbeLengths();
}

// Keys spread over a half-full table walk 1.5 slots each on average, and
// the longest walk of 256 or 2,048 random keys is rarely above 40 (at most
// 67 in 200,000 secrets tried); keys piled onto one home walk about half
// their count on average, and the longest walk is all of them.
void ExpectSpread(const OpenHashTable<uint32_t>::Probes& probes, size_t keys, const std::string& what) {
  EXPECT_LE(probes.total, 4 * keys) << what;
  EXPECT_LE(probes.longest, keys / 2) << what;
}

constexpr size_t kFloodKeys = 2048;

// Keys whose hashes take a home in the first 128th of any probed table:
// one cluster that each look-up walks.
bool HomeInFirst128th(uint64_t hash) { return OpenHashTable<uint32_t>::HomeBits(hash) < (1u << 24); }

// Texts "R<n>" whose SipHash-1-3 under the known secret 0:0 piles them up.
std::vector<std::string> TextsFloodingTheZeroSecret() {
  std::vector<std::string> texts;
  for (uint64_t n = 1; texts.size() < kFloodKeys; ++n) {
    std::string text = "R" + std::to_string(n);
    if (HomeInFirst128th(SipHash13(HashSecret{}, text.data(), text.size()))) texts.push_back(std::move(text));
  }
  return texts;
}

// Numbers whose tabulation hash, with the tables the secret 0:0 draws,
// piles them up.
std::vector<uint64_t> NumbersFloodingTheZeroSecret() {
  const TabulationTables tables = DrawTabulationTables(HashSecret{}, false);
  std::vector<uint64_t> numbers;
  for (uint64_t n = 1; numbers.size() < kFloodKeys; ++n)
    if (HomeInFirst128th(TabulationHash(tables, n))) numbers.push_back(n);
  return numbers;
}

// A file that knows the secret, as anyone does 0:0, piles its keys into
// one run of slots; under any other secret the same keys spread. Run by
// itself, and in a child whose QUORVANTEL_HASH_SECRET is a typo.
TEST(KeyedHashFloodTest, KeysBuiltToFloodTheKnownSecretSpreadUnderTheProcesssSecret) {
  const std::vector<std::string> texts = TextsFloodingTheZeroSecret();
  const std::vector<uint64_t> numbers = NumbersFloodingTheZeroSecret();
  // They flood where the secret is known: else this test would show nothing.
  const TabulationTables zero_tables = DrawTabulationTables(HashSecret{}, false);
  ASSERT_GT(ProbesOf(texts, [](const std::string& text) {
              return static_cast<size_t>(SipHash13(HashSecret{}, text.data(), text.size()));
            }).longest,
            kFloodKeys / 2);
  ASSERT_GT(ProbesOf(numbers, [&](uint64_t n) { return static_cast<size_t>(TabulationHash(zero_tables, n)); }).longest,
            kFloodKeys / 2);

  ExpectSpread(ProbesOf(texts, [](const std::string& text) { return KeyedHash(std::string_view(text)); }),
               texts.size(), "texts");
  ExpectSpread(ProbesOf(texts, KeyedTextHash{}), texts.size(), "texts in a standard table");
  ExpectSpread(ProbesOf(numbers, [](uint64_t n) { return KeyedHash(n); }), numbers.size(), "numbers");
  ExpectSpread(ProbesOf(numbers, KeyedNumberHash{}), numbers.size(), "numbers in a standard table");
  // Pairs draw on the number tables, narrow and wide.
  ExpectSpread(ProbesOf(numbers, [](uint64_t n) { return KeyedHashOfPair(n >> 32, n & 0xFFFFFFFFu); }),
               numbers.size(), "narrow pairs");
  ExpectSpread(ProbesOf(numbers, [](uint64_t n) { return KeyedHashOfPair(n, uint64_t{1} << 40); }), numbers.size(),
               "wide pairs");
}

// Done in a child: the secret is drawn once per process. "zz" is no
// secret, so the child draws one at random, and the keys built against
// 0:0 spread; under "0:0" itself the same keys flood, and the child fails.
TEST(KeyedHashChildTest, AFloodBuiltAgainstTheKnownSecretDoesNotFloodUnderATypo) {
  const std::string filter = "KeyedHashFloodTest.KeysBuiltToFloodTheKnownSecretSpreadUnderTheProcesssSecret";
  const std::string transcript = testing::TempDir() + "keyed_hash_child_" + std::to_string(getpid()) + ".txt";
  ASSERT_EQ(RunTestsInChild(filter, {"QUORVANTEL_HASH_SECRET=zz"}, transcript), 0) << ReadFile(transcript);
  EXPECT_NE(ReadFile(transcript).find("[  PASSED  ] 1 test."), std::string::npos) << ReadFile(transcript);
  EXPECT_NE(RunTestsInChild(filter, {"QUORVANTEL_HASH_SECRET=0:0"}, transcript), 0) << ReadFile(transcript);
  EXPECT_NE(ReadFile(transcript).find("texts"), std::string::npos) << ReadFile(transcript);
  std::filesystem::remove(transcript);
}

// Pairs of one sum, or of one difference, are as far apart as any others.
TEST(KeyedHashTest, PairsOfOneSumSpread) {
  std::vector<uint64_t> firsts;
  for (uint64_t n = 0; n < kFloodKeys; ++n) firsts.push_back(n);
  ExpectSpread(ProbesOf(firsts, [](uint64_t n) { return KeyedHashOfPair(n, 100000 - n); }), kFloodKeys, "narrow");
  constexpr uint64_t kWide = uint64_t{1} << 40;
  ExpectSpread(ProbesOf(firsts, [](uint64_t n) { return KeyedHashOfPair(kWide + n, kWide - n); }), kFloodKeys,
               "wide");
  ExpectSpread(ProbesOf(firsts, [](uint64_t n) { return KeyedHashOfPair(n, n); }), kFloodKeys, "alike");
}

// Every byte of a number, and of either number of a pair, reaches the
// hash: the 256 keys that differ in one byte alone all spread.
TEST(KeyedHashTest, EveryByteOfANumberChangesItsHash) {
  std::vector<uint64_t> bytes;
  for (uint64_t value = 0; value < 256; ++value) bytes.push_back(value);
  for (int byte = 0; byte < 8; ++byte) {
    const int shift = 8 * byte;
    const std::string at = "byte " + std::to_string(byte);
    ExpectSpread(ProbesOf(bytes, [&](uint64_t v) { return KeyedHash(v << shift); }), 256, "number, " + at);
    ExpectSpread(ProbesOf(bytes, [&](uint64_t v) { return KeyedHashOfPair(v << shift, 1u << 31); }), 256,
                 "first of a pair, " + at);
    ExpectSpread(ProbesOf(bytes, [&](uint64_t v) { return KeyedHashOfPair(1u << 31, v << shift); }), 256,
                 "second of a pair, " + at);
  }
}

// A fixed hash lets a file choose keys that share a bucket; the keyed ones
// spread them. Under the identity hash of integers, multiples of a power of
// two share one bucket.
TEST(KeyedHashTest, KeysAlikeInTheirLowBitsSpreadOverEveryBucket) {
  constexpr size_t kBuckets = 1024;
  std::vector<int> per_bucket(kBuckets), per_pair_bucket(kBuckets);
  for (uint64_t n = 0; n < 16 * kBuckets; ++n) {
    ++per_bucket[KeyedHash(n * kBuckets) % kBuckets];
    ++per_pair_bucket[KeyedHashOfPair(n * kBuckets, 7 * kBuckets) % kBuckets];
  }
  // 16 a bucket on average; a bucket of 64 would be far beyond chance.
  for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
    ASSERT_LT(per_bucket[bucket], 64) << bucket;
    ASSERT_LT(per_pair_bucket[bucket], 64) << bucket;
  }
}

TEST(KeyedHashTest, TheTextHashFindsAViewOfAStoredText) {
  const std::string stored = "R1";
  EXPECT_EQ(KeyedTextHash{}(stored), KeyedTextHash{}(std::string_view("R1")));
  EXPECT_NE(KeyedHash(std::string_view("R1")), KeyedHash(std::string_view("R2")));
}

}  // namespace
