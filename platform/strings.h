// A list of texts as the form's controls hold them (memo lines, combo box
// items, the row clipboard). Appends are told apart from other edits so the
// window can add new log lines in batches instead of redrawing the whole log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TStrings {
 public:
  using ChangeHook = std::function<void()>;

  TStrings() = default;
  TStrings(const TStrings& other) : items_(other.items_) {}
  TStrings& operator=(const TStrings& other) {
    items_ = other.items_;
    ++edits_;
    Changed();
    return *this;
  }

  void Add(std::string text) {
    items_.push_back(std::move(text));
    Changed();
  }
  void Insert(int index, std::string text);
  void Delete(int index);
  void Clear() {
    items_.clear();
    ++edits_;
    Changed();
  }
  void Set(int index, std::string text);

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  const std::string& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
  const std::vector<std::string>& Items() const { return items_; }
  // Index of the first item equal to text, -1 when none.
  int IndexOf(const std::string& text) const;
  // All items joined with CR LF, as a memo's text reads.
  std::string Text() const;

  // Counts every change that is not an append at the end; a viewer that saw
  // the same count earlier may just add the items past what it shows.
  uint64_t EditCount() const { return edits_; }

  void SetChangeHook(ChangeHook hook) { hook_ = std::move(hook); }

 private:
  void Changed() {
    if (hook_) hook_();
  }

  std::vector<std::string> items_;
  uint64_t edits_ = 0;
  ChangeHook hook_;
};
