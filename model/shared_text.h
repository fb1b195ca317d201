// A short text that many records repeat (a layer name, a package or library
// name): one shared copy of each distinct text, and a pointer to it in the
// record. A board of 100,000 footprints has millions of outline lines on a
// handful of layers; with a std::string each they took four times the room.
// It reads and compares like the text itself.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

class SharedText {
 public:
  SharedText() : text_(&Empty()) {}
  SharedText(std::string_view text) : text_(text.empty() ? &Empty() : &Intern(text)) {}  // NOLINT: implicit on purpose
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}            // NOLINT
  SharedText(const char* text) : SharedText(std::string_view(text)) {}                   // NOLINT

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }  // NOLINT: reads as the text
  const char* c_str() const { return text_->c_str(); }
  bool empty() const { return text_->empty(); }
  void clear() { text_ = &Empty(); }
  size_t size() const { return text_->size(); }

  // One copy per text: equal texts share their pointer.
  bool operator==(const SharedText& other) const { return text_ == other.text_; }
  bool operator==(std::string_view other) const { return *text_ == other; }
  bool operator==(const std::string& other) const { return *text_ == other; }
  bool operator==(const char* other) const { return *text_ == other; }

  // The bytes of every text looked up in the shared set so far: a reader
  // that shares a long text once per item, not once per pad or corner,
  // adds it once.
  static size_t BytesLookedUp();

 private:
  static const std::string& Empty();
  // The shared copy of a text; copies live as long as the program.
  static const std::string& Intern(std::string_view text);

  const std::string* text_;
};

inline std::string operator+(const std::string& a, const SharedText& b) { return a + b.str(); }
inline std::string operator+(std::string&& a, const SharedText& b) { return std::move(a) + b.str(); }
inline std::string operator+(const SharedText& a, const std::string& b) { return a.str() + b; }
inline std::string operator+(const SharedText& a, const char* b) { return a.str() + b; }
std::ostream& operator<<(std::ostream& out, const SharedText& text);
