#include "platform/strings.h"

#include <algorithm>
#include <iterator>

void TStrings::Insert(int index, std::string text) {
  if (index < 0) index = 0;
  if (index > Count()) index = Count();
  bytes_ += ItemBytes(text);
  items_.insert(items_.begin() + index, std::move(text));
  ++edits_;
  KeepWithinBound();
  Changed();
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  bytes_ -= ItemBytes(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  ++edits_;
  Changed();
}

void TStrings::Set(int index, std::string text) {
  if (index < 0 || index >= Count()) return;
  bytes_ += ItemBytes(text);
  bytes_ -= ItemBytes(items_[static_cast<size_t>(index)]);
  items_[static_cast<size_t>(index)] = std::move(text);
  ++edits_;
  KeepWithinBound();
  Changed();
}

void TStrings::SetByteBound(uint64_t bytes) {
  bound_ = bytes;
  if (KeepWithinBound()) Changed();
}

void TStrings::MakeRoom(uint64_t bytes) {
  if (bound_ == 0 || bytes_ + bytes <= bound_) return;
  DropOldestTo(bytes < bound_ ? bound_ - bytes : 0, 0);
  Changed();
}

void TStrings::HoldOldest(bool hold) {
  hold_oldest_ = hold;
  if (KeepWithinBound()) Changed();
}

bool TStrings::KeepWithinBound() {
  if (bound_ == 0 || bytes_ <= bound_ || hold_oldest_) return false;
  // The newest item stays, however long.
  DropOldestTo(bound_ - bound_ / 4, 1);
  return true;
}

void TStrings::DropOldestTo(uint64_t target, size_t kept) {
  size_t leaving = 0;
  while (leaving + kept < items_.size() && bytes_ > target) bytes_ -= ItemBytes(items_[leaving++]);
  items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(leaving));
  front_drops_ += leaving;
  GiveBackSpareRoom();
}

void TStrings::GiveBackSpareRoom() {
  // A run that held millions of short lines leaves the vector that large
  // (32 bytes a line) long after they left; cut well below it, the list
  // moves into a vector with a third to spare, room to grow back to the
  // bound before the next cut.
  const size_t count = items_.size();
  if (items_.capacity() / 2 <= count + kSpareItems) return;
  std::vector<std::string> kept;
  kept.reserve(count + count / 3 + kSpareItems);
  std::move(items_.begin(), items_.end(), std::back_inserter(kept));
  items_.swap(kept);
}

int TStrings::IndexOf(const std::string& text) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == text) return static_cast<int>(i);
  return -1;
}

std::string TStrings::Text() const {
  std::string all;
  for (const auto& line : items_) {
    all += line;
    all += "\r\n";
  }
  return all;
}
