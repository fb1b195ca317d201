// Texts that a reader needs again at the end of its input, one after the
// other in one buffer: a sheet of many records makes no allocation per
// record. A Span stays good as the buffer grows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/ascii_text.h"

class TextStore {
 public:
  struct Span {
    size_t at = 0;
    size_t size = 0;
  };
  Span Add(std::string_view text) {
    const Span span{texts_.size(), text.size()};
    texts_.append(text);
    return span;
  }
  // With a-z in upper case.
  Span AddUpper(std::string_view text) {
    const Span span{texts_.size(), text.size()};
    for (char c : text) texts_ += UpperAscii(c);
    return span;
  }
  std::string_view operator[](Span span) const { return std::string_view(texts_).substr(span.at, span.size); }

 private:
  std::string texts_;
};
