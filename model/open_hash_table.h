// A hash table of small values in one array, probed slot after slot. A
// large sheet or board looks up every designator once or twice: here a
// lookup reads a few neighbouring slots of a compact array, where a
// node-based map walks nodes strewn over the heap and allocates one per
// entry, which tells once the tables outgrow the caches. A slot keeps 32
// bits of the hash beside the value, so a lookup looks at the entry itself
// only when those match.
//
// The hash must be keyed (model/keyed_hash.h): a slot's home is read
// straight from the hash's bits, and a hash that a file can steer would let
// it pile every key into one run of slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/keyed_hash.h"

template <typename Value>
class OpenHashTable {
 public:
  // Room for `expected` entries without growing.
  explicit OpenHashTable(size_t expected = 0) { Resize(SlotsFor(expected)); }

  // The value of the entry of this hash that `matches` accepts, nullptr when
  // there is none. The pointer holds until the next Insert.
  template <typename Matches>
  Value* Find(size_t hash, Matches&& matches) {
    const uint32_t mark = MarkOf(hash);
    for (size_t at = HomeOf(mark);; at = (at + 1) & mask_) {
      MarkedValue& slot = slots_[at];
      if (slot.mark == 0) return nullptr;
      if (slot.mark == mark && matches(slot.value)) return &slot.value;
    }
  }

  // Adds an entry; the caller has found none that matches it.
  void Insert(size_t hash, Value value) {
    if (2 * (size_ + 1) > slots_.size()) Resize(2 * slots_.size());
    Place(MarkOf(hash), std::move(value));
    ++size_;
  }

  // The 31 bits a hash's home is read from: a table of 2^k slots takes
  // their top k. Keys whose HomeBits share their top bits share a home in
  // every table large enough; a flood is built so, and the tests and
  // benchmarks build theirs from it.
  static uint32_t HomeBits(size_t hash) { return MarkOf(hash) & 0x7FFFFFFFu; }

  // How far lookups walk: the slots a lookup of each entry reads, in total
  // and at most. Keys spread over the table walk a slot or two each; keys
  // piled onto one home walk as many as there are of them.
  struct Probes {
    size_t total = 0;
    size_t longest = 0;
  };
  Probes ProbeLengths() const {
    Probes probes;
    for (size_t at = 0; at < slots_.size(); ++at) {
      if (slots_[at].mark == 0) continue;
      const size_t length = ((at - HomeOf(slots_[at].mark)) & mask_) + 1;
      probes.total += length;
      if (length > probes.longest) probes.longest = length;
    }
    return probes;
  }

 private:
  // What a slot holds: the value, beside 32 bits of its hash.
  struct MarkedValue {
    uint32_t mark = 0;  // 0: the slot is empty
    Value value{};
  };

  // At most half the slots are taken, so a probe meets an empty one soon.
  static size_t SlotsFor(size_t entries) {
    size_t slots = 16;
    while (slots < 2 * entries) slots *= 2;
    return slots;
  }
  // Never 0, which marks an empty slot.
  static uint32_t MarkOf(size_t hash) {
    const uint64_t wide = static_cast<uint64_t>(hash);
    return static_cast<uint32_t>(wide ^ (wide >> 32)) | 0x80000000u;
  }
  // The top bits of the mark below its flag; a keyed hash makes them as
  // random as any mixing would.
  size_t HomeOf(uint32_t mark) const { return static_cast<size_t>((mark & 0x7FFFFFFFu) >> shift_); }

  void Place(uint32_t mark, Value value) {
    size_t at = HomeOf(mark);
    while (slots_[at].mark != 0) at = (at + 1) & mask_;
    slots_[at] = {mark, std::move(value)};
  }

  void Resize(size_t slots) {
    std::vector<MarkedValue> old(slots);
    old.swap(slots_);
    mask_ = slots - 1;
    shift_ = 31;
    for (size_t n = slots; n > 1 && shift_ > 0; n /= 2) --shift_;
    for (MarkedValue& slot : old)
      if (slot.mark != 0) Place(slot.mark, std::move(slot.value));
  }

  std::vector<MarkedValue> slots_;
  size_t size_ = 0;
  size_t mask_ = 0;
  int shift_ = 31;
};
