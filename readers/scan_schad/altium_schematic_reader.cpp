// The Altium Designer ASCII schematic reader. A sheet holds no placement:
// it gives the parts' designators, comments and footprint models, and names
// its sub-sheets for the run to read after it. One record per line, fields
// "|KEY=value"; only the few keys below matter.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/open_hash_table.h"
#include "model/text_file.h"
#include "model/utf8_text.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_schad/altium_value_comments.h"
#include "readers/scan_schad/owner_positions.h"
#include "readers/scan_schad/schematic_subsheet.h"

namespace {

// The keys whose values a record keeps, then those that give the sheet's
// length: a header's WEIGHT, a BINARY record's DATA_LEN and DATA.
enum Key {
  kRecord,
  kName,
  kText,
  kOwnerIndex,
  kIsCurrent,
  kModelName,
  kKeyCount,
  kWeight = kKeyCount,
  kDataLength,
  kData,
  kOtherKey
};

constexpr std::string_view kKeyNames[kKeyCount] = {"RECORD", "NAME", "TEXT", "OWNERINDEX", "ISCURRENT", "MODELNAME"};

Key KeyOf(std::string_view key) {
  for (int i = 0; i < kKeyCount; ++i)
    if (key == kKeyNames[i]) return static_cast<Key>(i);
  return kOtherKey;
}

// The bytes that end a run of a key's or of a value's bytes.
enum : unsigned char { kEndsValue = 1, kEndsKey = 2 };
constexpr std::array<unsigned char, 256> kStops = [] {
  std::array<unsigned char, 256> stops{};
  stops['|'] = stops['\n'] = stops['\r'] = kEndsValue | kEndsKey;
  stops['='] = kEndsKey;
  return stops;
}();

// A record that adds to the sheet's lists takes some 64 bytes of its sheet
// or more (its keys alone take 30): the lists are sized once instead of
// being copied as they grow. A denser sheet only makes them grow.
constexpr size_t kLeastBytesPerRecord = 64;

// A text is cut to this many bytes, or to fewer where the cut would split a
// UTF-8 character. An "=Name" text keeps one more, so that the name it gives
// is cut as a parameter's name is and still finds it; what a part carries
// of it is cut to the same length. The work buffers hold a key or a value
// of three bytes more than that: enough to tell whether a character goes on
// past the cut.
constexpr size_t kLongestText = ValueComments::kLongestText;
constexpr size_t kHeldBytes = kLongestText + 4;

bool NamesParameter(std::string_view text) { return text.size() > 1 && text[0] == '='; }

std::string_view Cut(std::string_view text) { return CutBeforeSplitCharacter(text, kLongestText); }

// A comment's or a parameter's text as the sheet's comments keep it.
std::string_view KeptText(std::string_view text) {
  return NamesParameter(text) ? CutBeforeSplitCharacter(text, kLongestText + 1) : Cut(text);
}

// The owner index: the value's leading decimal integer (blanks and a sign
// may lead), 0 when it has none. It is read from the value's first 512
// bytes, the most of any text a record keeps: the three bytes the work
// buffer holds past them only tell whether a UTF-8 character goes on past
// a cut, and do not reach the index.
int OwnerIndexOf(std::string_view text) {
  return static_cast<int>(std::strtol(std::string(text.substr(0, kLongestText + 1)).c_str(), nullptr, 10));
}

// How a sheet tells its length. Every section starts with a header line
// ("|HEADER=...") whose WEIGHT counts the records that follow it in the
// section: the lines that begin with '|', header lines aside. The icon
// storage section holds a BINARY record ("|BINARY=...|NAME=...|DATA_LEN=
// ...|DATA=..."), whose DATA holds DATA_LEN bytes as two hex digits each,
// continued over lines that end in "|>". A sheet that ends before its last
// section holds its WEIGHT records, or inside a BINARY record before its
// DATA holds its DATA_LEN bytes, is cut. More records than the WEIGHT
// (sheets written by hand) and a header without WEIGHT are no cut, nor is
// a section short of its WEIGHT that another header follows: the sheet
// went on.
//
// A count is decimal digits alone. Any other value (blanks, a sign,
// letters) asks for nothing: a header with such a WEIGHT is one without
// WEIGHT, and a BINARY record with such a DATA_LEN may hold any data. An
// empty value is none given: a header without WEIGHT again, and a BINARY
// record whose line ends without one asks for no data; but one that ends
// the sheet inside its line before it gives its DATA_LEN is cut, since the
// record is there to hold that data. A count is read from the bytes of
// the value the work buffer holds, as every value is; a number beyond
// kMostCount is held there, as it still asks for more than any sheet holds.
constexpr uint64_t kMostCount = std::numeric_limits<uint64_t>::max();

bool ReadCount(std::string_view digits, uint64_t& count) {
  if (digits.empty()) return false;
  uint64_t read = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    read = read > (kMostCount - digit) / 10 ? kMostCount : read * 10 + digit;
  }
  count = read;
  return true;
}

// What a line of the sheet is, as far as its length goes.
enum class LineKind : unsigned char {
  kNotBegun,  // no byte of it yet, a CR aside
  kFirstKey,  // it begins with '|' and its first key has not ended
  kRecord,
  kHeader,     // its first key is HEADER
  kBinary,     // its first key is BINARY
  kData,       // it goes on with a BINARY record's data
  kDataTaken,  // the same, its data counted
  kOther,      // anything else: no record
};

// What a line that begins with '|' is, by its first key. Nearly every
// line is a RECORD one, told from its first letter without a compare.
LineKind KindOfFirstKey(std::string_view key) {
  if (key.starts_with('R')) return LineKind::kRecord;
  if (key == "HEADER") return LineKind::kHeader;
  return key == "BINARY" ? LineKind::kBinary : LineKind::kRecord;
}

class SheetRead {
 public:
  explicit SheetRead(size_t sheet_size)
      : designators_(ComponentList.size()),
        owner_positions_(sheet_size),
        comments_(sheet_size / kLeastBytesPerRecord) {
    designated_.reserve(ComponentList.size() + sheet_size / kLeastBytesPerRecord);
    // A designator read before, on this run's earlier sheets, reaches the
    // first component of that name; the list's nodes never move.
    for (T_Component& c : ComponentList)
      if (FindDesignated(c.Designator) < 0) AddDesignated(&c);
    if (!ComponentList.empty()) last_designated_ = &ComponentList.back();
  }

  // CR is dropped wherever it stands; runs of other bytes are taken whole.
  void Feed(std::string_view bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    if (line_kind_ == LineKind::kNotBegun) at = BeginLine(at, end);
    while (at != end) {
      const char* run = at;
      const unsigned char stops = in_key_ ? kEndsKey : kEndsValue;
      while (run != end && !(kStops[static_cast<unsigned char>(*run)] & stops)) ++run;
      if (run != at) {
        // Most keys come whole, without a CR inside: no need to gather them.
        if (in_key_ && key_.empty() && run != end && *run == '=') {
          EndKey(std::string_view(at, static_cast<size_t>(run - at)));
          at = run + 1;
        } else {
          Collect(at, run);
          at = run;
        }
        continue;
      }
      const char c = *at++;
      if (c == '\n') {
        StoreField();
        EndLine(true);
        EndRecord();
        ++line_;
        at = BeginLine(at, end);
      } else if (c == '|') {
        if (collected_ > 0) StoreField();
        StartKey();
      } else if (c == '=') {
        EndKey(key_);
      }
    }
  }

  // The end of the input: the record in hand counts with its last field.
  // An "=Name" text kept whole is cut where a part carries it, so the one
  // cut line is said here, for the first text cut, whether it was cut
  // while reading or only where a part was given it.
  void Finish() {
    StoreField();
    if (line_kind_ != LineKind::kNotBegun) EndLine(false);
    EndRecord();
    comments_.Resolve();
    const size_t resolved = comments_.FirstCutLine();
    if (resolved != 0 && (cut_line_ == 0 || resolved < cut_line_)) {
      cut_key_ = kKeyNames[kText];
      cut_line_ = resolved;
    }
    if (cut_line_ != 0) SayCut();
    comments_.SayLimit();
  }

  // Whether the sheet ended before it held what its counts say.
  bool EndsEarly() const {
    if (weighed_ && records_ < weight_) return true;
    if (!binary_last_) return false;
    if (!data_length_given_) return !binary_line_ended_;
    return data_length_read_ && data_digits_ / 2 < data_length_;
  }

 private:
  static size_t HashOf(std::string_view designator) { return std::hash<std::string_view>{}(designator); }

  // Where the component of the designator stands in designated_, -1 when
  // there is none.
  int FindDesignated(std::string_view designator) {
    const int* found = designators_.Find(HashOf(designator), [&](int at) {
      return designated_[static_cast<size_t>(at)]->Designator == designator;
    });
    return found ? *found : -1;
  }

  void AddDesignated(T_Component* component) {
    designators_.Insert(HashOf(component->Designator), static_cast<int>(designated_.size()));
    designated_.push_back(component);
  }

  // The owner index's position among the sheet's owners, counted in the
  // order the records name them.
  size_t OwnerOf(int index) {
    int at = owner_positions_.Find(index);
    if (at < 0) {
      at = owner_count_++;
      owner_positions_.Add(index, at);
    }
    return static_cast<size_t>(at);
  }

  void EndKey(std::string_view key) {
    in_key_ = false;
    value_key_ = KeyOf(key);
    if (line_kind_ != LineKind::kRecord) EndKeyOfLength(key);
    collected_ = 0;
    value_.clear();
  }

  // Only the values of the keys that matter are kept, and of them and of
  // the keys no more than the work buffers hold.
  void Collect(const char* from, const char* to) {
    collected_ += static_cast<size_t>(to - from);
    if (in_key_) {
      AppendKept(key_, from, to);
    } else if (value_key_ != kOtherKey) {
      AppendKept(value_, from, to);
    }
  }

  static void AppendKept(std::string& text, const char* from, const char* to) {
    const size_t room = kHeldBytes - std::min(text.size(), kHeldBytes);
    text.append(from, std::min(room, static_cast<size_t>(to - from)));
  }

  void StartKey() {
    in_key_ = true;
    collected_ = 0;
    key_.clear();
  }

  // A line that begins with '|' is a record; one after a BINARY record's
  // line that ends in "|>" goes on with its data, up to its first '|' or
  // '='. The CRs before a line's first byte are dropped here, as anywhere:
  // what a line is is known once, at its start. At the end of the bytes
  // the line has not begun.
  const char* BeginLine(const char* at, const char* end) {
    while (at != end && *at == '\r') ++at;
    if (at == end) {
      line_kind_ = LineKind::kNotBegun;
    } else if (binary_goes_on_) {
      line_kind_ = *at == '|' ? LineKind::kDataTaken : LineKind::kData;  // no data before the '|'
    } else if (*at == '|') {
      line_kind_ = LineKind::kFirstKey;
      binary_last_ = false;
      header_weighed_ = false;
    } else {
      line_kind_ = LineKind::kOther;
    }
    return at;
  }

  // A key of a line that is not a plain record: the first key of a line
  // tells what it is; a header's WEIGHT, a BINARY record's DATA_LEN and
  // DATA give the sheet's length, and a data line's first key is its data
  // (taken whole, or gathered into the work buffer: collected_ counts it).
  void EndKeyOfLength(std::string_view key) {
    switch (line_kind_) {
      case LineKind::kFirstKey:
        line_kind_ = KindOfFirstKey(key);
        if (line_kind_ == LineKind::kBinary) StartBinary();
        break;
      case LineKind::kHeader:
        if (key == "WEIGHT") value_key_ = kWeight;
        break;
      case LineKind::kBinary:
        if (key == "DATA_LEN") value_key_ = kDataLength;
        if (key == "DATA") value_key_ = kData;
        break;
      case LineKind::kData:
        TakeData(std::max(collected_, key.size()));
        break;
      default:
        break;
    }
  }

  void TakeData(size_t bytes) {
    data_digits_ += bytes;
    line_kind_ = LineKind::kDataTaken;
  }

  void StartBinary() {
    binary_last_ = true;
    data_length_given_ = data_length_read_ = binary_line_ended_ = false;
    data_digits_ = 0;
  }

  // A line's end, before the record's end clears the key in hand: a line
  // that ends in "|>" leaves ">" there. At the sheet's end a last line
  // without its line end ends too.
  void EndLine(bool line_end) {
    switch (line_kind_) {
      case LineKind::kHeader:
        weighed_ = header_weighed_;
        weight_ = header_weight_;
        records_ = 0;
        break;
      case LineKind::kFirstKey:
      case LineKind::kRecord:
      case LineKind::kBinary:
        ++records_;
        break;
      default:
        break;
    }
    const bool data =
        line_kind_ == LineKind::kBinary || line_kind_ == LineKind::kData || line_kind_ == LineKind::kDataTaken;
    binary_goes_on_ = data && in_key_ && key_ == ">";
    if (data && line_end && !binary_goes_on_) binary_line_ended_ = true;
    line_kind_ = LineKind::kNotBegun;
  }

  // A field without '=' has no value to store. Every value longer than a
  // text is kept is cut, but an "=Name" text that a comment or a parameter
  // keeps whole: whether it is one is known at the record's end.
  void StoreField() {
    if (in_key_) {
      if (line_kind_ == LineKind::kData) TakeData(collected_);
      return;
    }
    if (value_key_ == kOtherKey) return;
    if (value_key_ >= kKeyCount) {
      StoreLength();
      return;
    }
    fields_[value_key_] = value_;
    if (value_key_ == kText) text_kept_whole_ = false;
    if (collected_ <= kLongestText) return;
    if (value_key_ == kText && NamesParameter(value_) && CutBeforeSplitCharacter(value_, kLongestText + 1).size() == collected_) {
      text_kept_whole_ = true;
    } else {
      NoteCut(kKeyNames[value_key_], line_);
    }
  }

  // A header's WEIGHT, a BINARY record's DATA_LEN, or its DATA on the
  // record's first line.
  void StoreLength() {
    if (value_key_ == kWeight) {
      header_weighed_ = ReadCount(value_, header_weight_);
    } else if (value_key_ == kDataLength) {
      data_length_given_ = !value_.empty();
      data_length_read_ = ReadCount(value_, data_length_);
    } else {
      data_digits_ += collected_;
    }
  }

  // The first text cut while reading; the sheet's end says it.
  void NoteCut(std::string_view key, size_t line) {
    if (cut_line_ != 0) return;
    cut_key_ = key;
    cut_line_ = line;
  }

  // One line per sheet, for the first text cut.
  void SayCut() const {
    LogBoardText(Format("Altium sheet: the %s on line %zu is longer than %zu characters; it and every longer text "
                        "after it are cut to their first %zu",
                        cut_key_.data(), cut_line_, kLongestText, kLongestText));
  }

  void EndRecord() {
    Evaluate();
    text_kept_whole_ = false;
    for (std::string& field : fields_) field.clear();
    key_.clear();
    value_.clear();
    value_key_ = kOtherKey;
    collected_ = 0;
  }

  void Evaluate() {
    const std::string& record = fields_[kRecord];
    const std::string& name = fields_[kName];
    const std::string& text = fields_[kText];
    // A sub-sheet's name and a designator are cut; a record that is neither
    // they nor a comment nor a parameter holds no text that is kept.
    if (text_kept_whole_ && (record == "33" || name == "Designator" || (name != "Comment" && record != "41")))
      NoteCut(kKeyNames[kText], line_);
    if (record == "33") ListSubSheet(std::string(Cut(text)));
    if (name == "Designator") Designate(OwnerIndexOf(fields_[kOwnerIndex]), Cut(text));
    if (name == "Comment") SetComment(OwnerIndexOf(fields_[kOwnerIndex]), KeptText(text));
    if (record == "41") AddParameter(OwnerIndexOf(fields_[kOwnerIndex]), Cut(name), KeptText(text));
    if (fields_[kIsCurrent] == "T" && record == "45" && last_designated_) {
      last_designated_->Pattern = Cut(fields_[kModelName]);
      last_designated_->ModelName = Cut(fields_[kModelName]);
    }
  }

  static void ListSubSheet(const std::string& name) {
    const std::string path = SubSheetPath(name);
    if (SubSheetIsBinary(path, 256)) {
      LogBoardText("Altium Designer Schematic Subsheet Binary file.." + name + " we can't process this");
      LogBoardText(path);
      return;
    }
    FileList.emplace_back().FileName = path;
  }

  // A symbol drawn in several parts names its designator once per part: it
  // stays one component, which the later parts' records reach as well.
  void Designate(int owner, std::string_view designator) {
    int at = FindDesignated(designator);
    if (at < 0) {
      T_Component* component = &ComponentList.emplace_back();
      component->ID = owner;
      component->Designator = designator;
      component->Layer = "TOP";
      component->is_top = true;
      component->is_throughhole = false;
      component->Comment_Value = 1e-15f;
      at = static_cast<int>(designated_.size());
      AddDesignated(component);
    }
    last_designated_ = designated_[static_cast<size_t>(at)];
    comments_.AddPart(OwnerOf(owner), static_cast<size_t>(at), last_designated_);
  }

  // Owner indexes start again on every sheet: a comment reaches only the
  // parts of this sheet.
  void SetComment(int owner, std::string_view text) { comments_.AddComment(OwnerOf(owner), text, line_); }

  void AddParameter(int owner, std::string_view name, std::string_view text) {
    comments_.AddParameter(OwnerOf(owner), name, text, line_);
  }

  bool in_key_ = true;
  Key value_key_ = kOtherKey;
  size_t line_ = 1;
  std::string_view cut_key_;  // the key and the line of the first text cut, 0 while none is
  size_t cut_line_ = 0;
  bool text_kept_whole_ = false;  // the record's TEXT is longer than a text a part carries
  size_t collected_ = 0;
  std::string key_;
  std::string value_;
  std::string fields_[kKeyCount];
  OpenHashTable<int> designators_;  // into designated_
  std::vector<T_Component*> designated_;
  OwnerPositions owner_positions_;
  int owner_count_ = 0;
  ValueComments comments_;
  T_Component* last_designated_ = nullptr;

  // The sheet's length, as its counts give it.
  LineKind line_kind_ = LineKind::kNotBegun;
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

void ResetSharedValues() {
  FirstFiducialPending = true;
  Fiducial1X = Fiducial1Y = Fiducial2X = Fiducial2Y = Fiducial3X = Fiducial3Y = 0;
  BoardInfo.OriginX = BoardInfo.OriginY = 0;
  PanelSettings.BoardSizeX = PanelSettings.BoardSizeY = 0;
  PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
}

}  // namespace

void ReadAltiumSchematic(std::string_view bytes) {
  ResetSharedValues();
  LogLine("This file being generated from a Schematic has no board locations,");
  LogLine("it can be used for Feeder Setup and BOM / Accounting purposes");
  // A byte-order mark is no part of the first line: the header still
  // begins it.
  const std::string_view text = WithoutByteOrderMark(bytes);
  SheetRead sheet(text.size());
  sheet.Feed(text);
  sheet.Finish();
  if (sheet.EndsEarly()) ReportFileEndsEarly(LastLineNumber(bytes));
}
