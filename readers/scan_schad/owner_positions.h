// Where each owner index of a sheet stands in the reader's list of owners.
// An owner index counts the sheet's records, so it stays below the number
// of records and mostly grows as the sheet goes on: such indexes stand in a
// plain array, read in order as one part's records follow another's. Any
// other index (a damaged or made-up sheet) goes to a hash table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "model/open_hash_table.h"

class OwnerPositions {
 public:
  // Every record takes more than 8 bytes of its sheet ("|RECORD=" alone).
  explicit OwnerPositions(size_t sheet_size) : dense_limit_(sheet_size / 8) {}

  // The position given to the index, -1 when none was.
  int Find(int index) {
    if (index == last_index_ && last_position_ >= 0) return last_position_;
    int position = -1;
    if (IsDense(index)) {
      if (static_cast<size_t>(index) < dense_.size()) position = dense_[static_cast<size_t>(index)];
    } else if (const std::pair<int, int>* found = others_.Find(
                   HashOf(index), [&](const std::pair<int, int>& other) { return other.first == index; })) {
      position = found->second;
    }
    if (position >= 0) Remember(index, position);
    return position;
  }

  // Gives a position to an index that has none.
  void Add(int index, int position) {
    if (IsDense(index)) {
      const size_t at = static_cast<size_t>(index);
      if (at >= dense_.size()) dense_.resize(std::min(dense_limit_, std::max(at + 1, 2 * dense_.size())), -1);
      dense_[at] = position;
    } else {
      others_.Insert(HashOf(index), {index, position});
    }
    Remember(index, position);
  }

 private:
  static size_t HashOf(int index) { return KeyedHash(static_cast<uint64_t>(static_cast<int64_t>(index))); }
  bool IsDense(int index) const { return index >= 0 && static_cast<size_t>(index) < dense_limit_; }
  // A part's records follow one another: most name the owner just named.
  void Remember(int index, int position) {
    last_index_ = index;
    last_position_ = position;
  }

  size_t dense_limit_;
  std::vector<int> dense_;
  OpenHashTable<std::pair<int, int>> others_;
  int last_index_ = 0;
  int last_position_ = -1;
};
