#include "platform/strings.h"

void TStrings::Insert(int index, std::string text) {
  if (index < 0) index = 0;
  if (index > Count()) index = Count();
  items_.insert(items_.begin() + index, std::move(text));
  ++edits_;
  Changed();
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  ++edits_;
  Changed();
}

void TStrings::Set(int index, std::string text) {
  if (index < 0 || index >= Count()) return;
  items_[static_cast<size_t>(index)] = std::move(text);
  ++edits_;
  Changed();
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
