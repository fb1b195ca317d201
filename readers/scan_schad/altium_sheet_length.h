// How an Altium ASCII sheet tells its length, counted in the reader's one
// pass over its fields. Every section starts with a header line
// ("|HEADER=...") whose WEIGHT counts the records that follow it in the
// section: the lines that hold a '|' (a record's fields begin at its line's
// first '|'), header lines aside. The icon storage section holds a BINARY record
// ("|BINARY=...|NAME=...|DATA_LEN=...|DATA=..."), whose DATA holds DATA_LEN
// bytes as two hex digits each, continued over lines that end in "|>". A
// sheet that ends before its last section holds its WEIGHT records, or
// inside a BINARY record before its DATA holds its DATA_LEN bytes, is cut.
// More records than the WEIGHT (sheets written by hand) and a header
// without WEIGHT are no cut, nor is a section short of its WEIGHT that
// another header follows: the sheet went on.
//
// A count is decimal digits alone, every one of them read: leading zeros
// add nothing, and a number past the largest count stays at it, as it
// still asks for more than any sheet holds. Any other value (blanks, a
// sign, letters) asks for nothing: a header with such a WEIGHT is one
// without WEIGHT, and a BINARY record with such a DATA_LEN may hold any
// data. An empty value is none given: a header without WEIGHT again, and a
// BINARY record whose line ends without one asks for no data; but one that
// ends the sheet inside its line before it gives its DATA_LEN is cut, since
// the record is there to hold that data.
//
// What a line is is decided once, at its start and at its first key; the
// keys of a plain record line are not looked at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class SheetLength {
 public:
  // A line begins; `bar` says that it holds a '|', where its first key
  // begins.
  void BeginLine(bool bar) {
    if (bar) {
      kind_ = LineKind::kFirstKey;
      binary_last_ = false;
      header_weighed_ = false;
    } else {
      kind_ = LineKind::kOther;
    }
  }
  // Whether the last line ended in "|>": the next goes on with a BINARY
  // record's data, up to its first '|' or '='; `bar` says that it begins
  // with '|' (no data before it).
  bool DataGoesOn() const { return binary_goes_on_; }
  void BeginDataLine(bool bar) { kind_ = bar ? LineKind::kDataTaken : LineKind::kData; }

  // Whether the keys of the line in hand tell its length: those of a plain
  // record line do not.
  bool WatchesKeys() const { return kind_ != LineKind::kRecord; }

  // A key of such a line ended at its '='; the reader holds the start of
  // a long key, and `gathered` counts the bytes of one it gathered (0 for
  // one it holds whole). True when its value tells the length: Value then
  // takes its bytes and EndValue its end. Nearly every line is a RECORD
  // one, told from its first key's first letter without a compare.
  bool EndKey(std::string_view key, size_t gathered) {
    if (kind_ == LineKind::kFirstKey && key.starts_with('R')) {
      kind_ = LineKind::kRecord;
      return false;
    }
    return EndKeyOfLength(key, gathered);
  }
  void Value(const char* from, const char* to);
  void EndValue();
  // A field without '=' ended, `bytes` long: on a data line, its data.
  void EndKeyWithoutValue(size_t bytes) {
    if (kind_ == LineKind::kData) TakeData(bytes);
  }

  // The line ends, with its line end or at the sheet's end without one;
  // `continued` says that it ends in "|>" (a BINARY record's data goes on
  // on the next line). A sheet that ends where a line would begin ends no
  // line.
  void EndLine(bool line_end, bool continued) {
    switch (kind_) {
      case LineKind::kNotBegun:
        return;
      case LineKind::kFirstKey:
      case LineKind::kRecord:
        ++records_;
        break;
      case LineKind::kHeader:
        weighed_ = header_weighed_;
        weight_ = header_weight_;
        records_ = 0;
        break;
      case LineKind::kBinary:
        ++records_;
        [[fallthrough]];
      case LineKind::kData:
      case LineKind::kDataTaken:
        binary_goes_on_ = continued;
        if (line_end && !continued) binary_line_ended_ = true;
        break;
      case LineKind::kOther:
        break;
    }
    kind_ = LineKind::kNotBegun;
  }

  // After the last line: whether the sheet ended before it held what its
  // counts say.
  bool EndsEarly() const;

 private:
  // What a line of the sheet is, as far as its length goes.
  enum class LineKind : unsigned char {
    kNotBegun,  // not begun yet
    kFirstKey,  // it holds a '|', and its first key has not ended
    kRecord,
    kHeader,     // its first key is HEADER
    kBinary,     // its first key is BINARY
    kData,       // it goes on with a BINARY record's data
    kDataTaken,  // the same, its data counted
    kOther,      // anything else: no record
  };
  // The value in hand that tells the length.
  enum class Watched : unsigned char { kWeight, kDataLength, kData };

  // A count as its digits come.
  struct CountReading {
    bool given = false;       // a byte of it came
    bool only_digits = true;  // and every one is a digit
    uint64_t value = 0;
    bool IsCount() const { return given && only_digits; }
  };

  bool EndKeyOfLength(std::string_view key, size_t gathered);
  bool Watch(Watched watched);
  void TakeData(size_t bytes);
  void StartBinary();

  LineKind kind_ = LineKind::kNotBegun;
  Watched watched_ = Watched::kWeight;
  CountReading reading_;
  bool header_weighed_ = false;  // the header line in hand gives a WEIGHT
  uint64_t header_weight_ = 0;
  bool weighed_ = false;  // the last section's header gives a WEIGHT
  uint64_t weight_ = 0;
  uint64_t records_ = 0;            // the records of the last section so far
  bool binary_last_ = false;        // the last record is a BINARY one
  bool binary_goes_on_ = false;     // its last line ended in "|>": the next holds data
  bool data_length_given_ = false;  // a DATA_LEN stands in it
  bool data_length_read_ = false;   // and it is a count
  bool binary_line_ended_ = false;  // its last line ended with its line end, not in "|>"
  uint64_t data_length_ = 0;
  uint64_t data_digits_ = 0;
};
