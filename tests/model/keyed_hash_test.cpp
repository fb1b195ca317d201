#include "model/keyed_hash.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <random>
#include <string>
#include <vector>

namespace {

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

TEST(KeyedHashTest, SipHashAgreesWithLibsodiumOnEveryLengthAndManyKeys) {
  ASSERT_GE(sodium_init(), 0);
  std::mt19937_64 random(12345);
  for (size_t length = 0; length <= 80; ++length) {
    for (int round = 0; round < 8; ++round) {
      std::string message(length, '\0');
      for (char& byte : message) byte = static_cast<char>(random());
      const HashSecret key{random(), random()};
      unsigned char key_bytes[crypto_shorthash_KEYBYTES];
      for (int at = 0; at < 8; ++at) {
        key_bytes[at] = static_cast<unsigned char>(key.k0 >> (8 * at));
        key_bytes[8 + at] = static_cast<unsigned char>(key.k1 >> (8 * at));
      }
      unsigned char out[crypto_shorthash_BYTES];
      crypto_shorthash(out, reinterpret_cast<const unsigned char*>(message.data()), message.size(), key_bytes);
      uint64_t expected = 0;
      for (int at = 0; at < 8; ++at) expected |= static_cast<uint64_t>(out[at]) << (8 * at);
      ASSERT_EQ(SipHash24(key, message.data(), message.size()), expected) << "length " << length;
    }
  }
}

// A fixed hash lets a file choose keys that share a bucket; the keyed ones
// spread them. Multiples of a power of two were one bucket under the
// identity hash of integers.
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
