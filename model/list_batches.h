// Records appended one by one to a std::list while a reader allocates much
// else in between (pads, outline lines, texts) end up scattered over the
// heap, and every later walk of the list then waits on memory for each
// node. Nodes taken from a batch allocated in one go lie side by side in
// the order they are appended, so the walks read memory front to back.
#pragma once

#include <cstddef>
#include <list>

template <typename T>
class ListNodeBatches {
 public:
  explicit ListNodeBatches(size_t batch_size) : batch_size_(batch_size) {}

  // Appends a default-constructed record to `list`, as emplace_back does.
  T& EmplaceBack(std::list<T>& list) {
    if (spare_.empty()) spare_.resize(batch_size_);
    list.splice(list.end(), spare_, spare_.begin());
    return list.back();
  }
  // Frees the nodes not handed out.
  void Release() { spare_.clear(); }

 private:
  size_t batch_size_;
  std::list<T> spare_;
};
