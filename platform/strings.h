// A list of texts as the form's controls hold them (memo lines, combo box
// items, the row clipboard). Appends are told apart from other edits so the
// window can add new log lines in batches instead of redrawing the whole log.
// A list may be bounded in bytes (the log, kept open all day): past its
// bound, an append drops the oldest items first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TStrings {
 public:
  using ChangeHook = std::function<void()>;

  TStrings() = default;
  TStrings(const TStrings& other) : items_(other.items_), bytes_(other.bytes_) {}
  TStrings& operator=(const TStrings& other) {
    items_ = other.items_;
    bytes_ = other.bytes_;
    ++edits_;
    KeepWithinBound();
    Changed();
    return *this;
  }

  void Add(std::string text) {
    bytes_ += ItemBytes(text);
    items_.push_back(std::move(text));
    KeepWithinBound();
    Changed();
  }
  void Insert(int index, std::string text);
  void Delete(int index);
  void Clear() {
    items_.clear();
    bytes_ = 0;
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

  // What the items hold: their text and one string object each, so a flood
  // of empty items counts too.
  uint64_t Bytes() const { return bytes_; }
  static uint64_t ItemBytes(const std::string& text) { return text.size() + sizeof(std::string); }
  // Past `bytes` (0: none), the oldest items leave until a quarter of the
  // bound is free, so that they leave in batches and an append costs O(1)
  // on the whole, and the room they held goes back; the newest item always
  // stays, however long. Leaving from the front counts as no edit: a viewer
  // that knows how many left (FrontDrops, every item that ever left that
  // way) still just appends.
  void SetByteBound(uint64_t bytes);
  // Drops the oldest items of a bounded list until `bytes` more fit within
  // its bound, so that what is added next drops none.
  void MakeRoom(uint64_t bytes);
  // While held, no item leaves, whatever the bound; on release the list
  // keeps its bound again.
  void HoldOldest(bool hold);
  uint64_t FrontDrops() const { return front_drops_; }

  void SetChangeHook(ChangeHook hook) { hook_ = std::move(hook); }

 private:
  void Changed() {
    if (hook_) hook_();
  }
  // Past the bound and not held, drops the oldest items down to three
  // quarters of it; whether any left.
  bool KeepWithinBound();
  // Until the items hold at most `target` bytes, keeping at least `kept`;
  // then gives back the room they left.
  void DropOldestTo(uint64_t target, size_t kept);
  void GiveBackSpareRoom();
  static constexpr size_t kSpareItems = 1024;

  std::vector<std::string> items_;
  uint64_t bytes_ = 0;
  uint64_t bound_ = 0;
  bool hold_oldest_ = false;
  uint64_t front_drops_ = 0;
  uint64_t edits_ = 0;
  ChangeHook hook_;
};
