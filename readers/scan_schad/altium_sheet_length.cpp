/*
 * Judges, in the reader's one pass, whether an Altium sheet ends before its counts are met.
 * EndKeyOfLength tells a line's kind from its first key and picks which later keys to watch. Watch
 * resets the count reading, Value feeds it, and EndValue stores it for a header or a BINARY
 * record. EndsEarly compares the stored counts at the sheet's end.
 */
#include "readers/scan_schad/altium_sheet_length.h"

#include <algorithm>
#include <limits>

#include "model/ascii_text.h"

namespace {

constexpr uint64_t kMostCount = std::numeric_limits<uint64_t>::max();

}  // namespace

bool SheetLength::EndKeyOfLength(std::string_view key, size_t gathered) {
  switch (kind_) {
    case LineKind::kFirstKey:
      if (key == "HEADER") {
        kind_ = LineKind::kHeader;
      } else if (key == "BINARY") {
        kind_ = LineKind::kBinary;
        StartBinary();
      } else {
        kind_ = LineKind::kRecord;
      }
      return false;
    case LineKind::kHeader:
      return key == "WEIGHT" && Watch(Watched::kWeight);
    case LineKind::kBinary:
      if (key == "DATA_LEN") return Watch(Watched::kDataLength);
      return key == "DATA" && Watch(Watched::kData);
    case LineKind::kData:
      // The reader gives `gathered` as 0 for a key it holds whole, so the larger of it and the
      // key's size is the data's byte count.
      TakeData(std::max(gathered, key.size()));
      return false;
    default:
      return false;
  }
}

bool SheetLength::Watch(Watched watched) {
  watched_ = watched;
  reading_ = CountReading{};
  return true;
}

void SheetLength::Value(const char* from, const char* to) {
  if (watched_ == Watched::kData) {
    // DATA's bytes are counted, not parsed: they are hex digits.
    data_digits_ += static_cast<uint64_t>(to - from);
    return;
  }
  reading_.given = reading_.given || from != to;
  for (; from != to && reading_.only_digits; ++from) {
    if (!IsDigit(*from)) {
      reading_.only_digits = false;
      return;
    }
    const auto digit = static_cast<uint64_t>(*from - '0');
    // Stops at kMostCount where value*10+digit would pass it, so a huge count still asks for more
    // than any sheet holds.
    reading_.value = reading_.value > (kMostCount - digit) / 10 ? kMostCount : reading_.value * 10 + digit;
  }
}

void SheetLength::EndValue() {
  if (watched_ == Watched::kWeight) {
    header_weighed_ = reading_.IsCount();
    header_weight_ = reading_.value;
  } else if (watched_ == Watched::kDataLength) {
    data_length_given_ = reading_.given;
    data_length_read_ = reading_.IsCount();
    data_length_ = reading_.value;
  }
}

void SheetLength::TakeData(size_t bytes) {
  data_digits_ += bytes;
  kind_ = LineKind::kDataTaken;
}

void SheetLength::StartBinary() {
  binary_last_ = true;
  // Clears the earlier BINARY record's state, so the new one is judged alone.
  data_length_given_ = data_length_read_ = binary_line_ended_ = false;
  data_digits_ = 0;
}

bool SheetLength::EndsEarly() const {
  if (weighed_ && records_ < weight_) return true;
  if (!binary_last_) return false;
  if (!data_length_given_) return !binary_line_ended_;
  // Each data byte takes two hex digits: with DATA_LEN=3, five digits give 5/2=2, fewer than 3, so
  // the sheet is cut.
  return data_length_read_ && data_digits_ / 2 < data_length_;
}
