// The Altium Designer ASCII schematic reader. A sheet holds no placement:
// it gives the parts' designators, comments and footprint models, and names
// its sub-sheets for the run to read after it. One record per line, fields
// "|KEY=value"; only the few keys below matter.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/open_hash_table.h"
#include "model/process_run.h"
#include "model/sheet_placing.h"
#include "model/text_file.h"
#include "model/utf8_text.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_schad/altium_sheet_length.h"
#include "readers/scan_schad/altium_value_comments.h"
#include "readers/scan_schad/owner_positions.h"
#include "readers/scan_schad/schematic_subsheet.h"

namespace {

// The keys whose values a record keeps, then one for the keys whose values
// tell the sheet's length (a header's WEIGHT, a BINARY record's DATA_LEN
// and DATA), which the sheet's length count takes.
enum Key { kRecord, kName, kText, kOwnerIndex, kIsCurrent, kModelName, kKeyCount, kLength = kKeyCount, kOtherKey };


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

// The first component of each designator the run holds, kept from sheet
// to sheet: each sheet takes in only the components appended since the
// sheet before it, since a sheet placed again appends copies of its
// components, up to two million of them. The top sheet's read starts it
// afresh, and the sheets below it follow in the same loop of sub-sheets.
// Each sheet numbers the designators it names from 0, so that its comments
// cost what it names, not what the run holds.
class RunDesignators {
 public:
  void Restart() {
    table_ = OpenHashTable<int>();
    designated_.clear();
    sheet_parts_.clear();
    seen_ = 0;
    run_ = 0;
  }
  // Takes in the components appended to ComponentList since the last
  // call of the same sub-sheet loop, `run` (SheetPlacing::Run), in which
  // the list only grows. A read outside a loop (run 0), or of another
  // loop, takes the list in whole: the list may have been emptied and
  // filled again since, its nodes freed.
  void CatchUp(uint64_t run) {
    if (run == 0 || run != run_ || ComponentList.size() < seen_) {
      Restart();
      run_ = run;
    }
    auto component = ComponentList.end();
    std::advance(component, -static_cast<std::ptrdiff_t>(ComponentList.size() - seen_));
    for (; component != ComponentList.end(); ++component)
      if (Find(component->Designator) < 0) Add(&*component);
    seen_ = ComponentList.size();
    ++sheet_;
    sheet_part_count_ = 0;
  }
  // Where the component of the designator stands, -1 when there is none.
  int Find(std::string_view designator) {
    const int* found = table_.Find(KeyedHash(designator), [&](int at) {
      return designated_[static_cast<size_t>(at)]->Designator == designator;
    });
    return found ? *found : -1;
  }
  int Add(T_Component* component) {
    const int at = static_cast<int>(designated_.size());
    table_.Insert(KeyedHash(component->Designator), at);
    designated_.push_back(component);
    sheet_parts_.push_back({0, 0});
    return at;
  }
  T_Component* At(int at) const { return designated_[static_cast<size_t>(at)]; }
  // The designator's number on the sheet read since the last CatchUp,
  // from 0 in the order the sheet first names them.
  size_t SheetPart(int at) {
    PartOfSheet& part = sheet_parts_[static_cast<size_t>(at)];
    if (part.sheet != sheet_) part = {sheet_, sheet_part_count_++};
    return part.number;
  }
  // How many designators the index held when the sheet began: those it
  // names below this number are other sheets' parts it joins.
  size_t Size() const { return designated_.size(); }

 private:
  struct PartOfSheet {
    uint64_t sheet;
    size_t number;
  };
  OpenHashTable<int> table_;  // into designated_
  std::vector<T_Component*> designated_;
  std::vector<PartOfSheet> sheet_parts_;  // by designator
  size_t seen_ = 0;
  uint64_t run_ = 0;
  uint64_t sheet_ = 0;  // the sheets read, the one in hand included
  size_t sheet_part_count_ = 0;
};

RunDesignators& TheRunDesignators() {
  static RunDesignators designators;
  return designators;
}

// What a sheet's first placing set on parts of other sheets that it
// joined, for its later placings to set again as a read there would: a
// sheet read in between may have set them otherwise. A footprint set
// before the sheet's first designator goes to the list's last component
// (`component` none), as the read gives it.
struct Rejoin {
  T_Component* component = nullptr;
  bool footprint_set = false;
  std::string footprint;
  bool comment_set = false;
  std::string comment;
};
struct SheetJoins {
  uint64_t run = 0;  // SheetPlacing::Run
  std::vector<std::vector<Rejoin>> by_sheet;
};
SheetJoins& TheSheetJoins() {
  static SheetJoins joins;
  return joins;
}

class SheetRead {
 public:
  // With `outline`, the sheet is only outlined: the sheets it names are
  // listed there, and nothing is placed or logged.
  explicit SheetRead(size_t sheet_size, SheetOutline* outline = nullptr)
      : owner_positions_(outline ? 0 : sheet_size), comments_(outline ? 0 : sheet_size), outline_(outline) {
    if (outline_) return;
    // A designator read before, on this run's earlier sheets, reaches the
    // first component of that name; the list's nodes never move.
    designators_.CatchUp(CurrentSheetPlacing ? CurrentSheetPlacing->Run : 0);
    joined_below_ = designators_.Size();
    keeps_joins_ = CurrentSheetPlacing != nullptr;
    if (!ComponentList.empty()) last_designated_ = &ComponentList.back();
  }

  // The whole sheet. A line ends at a line feed, with any CRs before it,
  // or at a CR that no line feed follows: sheets saved with CR alone, or
  // with a stray CR among their line ends, keep every record.
  // Runs of other bytes are taken whole.
  void Feed(std::string_view bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    at = BeginLine(at, end);
    while (at != end) {
      const char* run = at;
      const unsigned char stops = in_key_ ? kEndsKey : kEndsValue;
      while (run != end && !(kStops[static_cast<unsigned char>(*run)] & stops)) ++run;
      if (run != at) {
        // Most keys come whole: no need to gather them.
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
        at = NextLine(at, end);
      } else if (c == '|') {
        if (collected_ > 0) StoreField();
        StartKey();
      } else if (c == '=') {
        EndKey(key_);
      } else {
        // A CR: the CRs before a line feed belong to its line end. Each CR
        // of a run that no line feed follows ends a line, so that a CR-only
        // sheet numbers its lines, blank ones too, as with line feeds.
        const char* const first_cr = at - 1;
        while (at != end && *at == '\r') ++at;
        if (at == end || *at != '\n') {
          for (const char* blank = first_cr + 1; blank != at; ++blank) NextLine(blank, end);
          at = NextLine(at, end);
        }
      }
    }
  }

  // The end of the input: the record in hand counts with its last field.
  void EndInput() {
    StoreField();
    length_.EndLine(false, EndsInContinuation());
    EndRecord();
  }

  // Whether a line end ended any line: without one the sheet is a single
  // line.
  bool EndedLines() const { return line_ > 1; }
  // The number of the sheet's last line, `text` being the sheet fed: the
  // line a cut names.
  size_t LastLine(std::string_view text) const {
    return std::max<size_t>(1, EndsWithLineEnd(text) ? line_ - 1 : line_);
  }
  // Whether the sheet ended before it held what its counts say.
  bool EndsEarly() const { return length_.EndsEarly(); }

  // A whole sheet: every part's comment, each "=Name" read as its
  // parameter. An "=Name" text kept whole is cut where a part carries it,
  // so the one cut line is said here, for the first text cut, whether it
  // was cut while reading or only where a part was given it; the line of a
  // sheet whose chains ran out of steps follows it.
  void ResolveComments() {
    comments_.Resolve();
    const size_t resolved = comments_.FirstCutLine();
    if (resolved != 0 && (cut_line_ == 0 || resolved < cut_line_)) {
      cut_key_ = kKeyNames[kText];
      cut_line_ = resolved;
    }
    if (cut_line_ != 0) SayCut();
    comments_.SayLimit();
  }

  // A whole sub-sheet of the run's loop keeps what it set on parts of other
  // sheets for its later placings.
  void KeepJoins() const {
    if (!keeps_joins_) return;
    std::vector<Rejoin> joins;
    if (before_first_.footprint_set) joins.push_back(before_first_);
    for (size_t part = 0; part < joined_.size(); ++part) {
      if (!joined_[part].component) continue;
      Rejoin join = joined_[part];
      if (comments_.GaveComment(part)) {
        join.comment_set = true;
        join.comment = join.component->Comment;
      }
      if (join.footprint_set || join.comment_set) joins.push_back(std::move(join));
    }
    SheetJoins& kept = TheSheetJoins();
    if (kept.run != CurrentSheetPlacing->Run) kept = {CurrentSheetPlacing->Run, {}};
    if (kept.by_sheet.size() <= CurrentSheetPlacing->Sheet) kept.by_sheet.resize(CurrentSheetPlacing->Sheet + 1);
    kept.by_sheet[CurrentSheetPlacing->Sheet] = std::move(joins);
  }

  // A cut sheet's comments are not resolved: it is refused. The first text
  // cut while reading it is said all the same.
  void SayCutWhileReading() const {
    if (cut_line_ != 0) SayCut();
  }

 private:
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
    if (length_.WatchesKeys() && length_.EndKey(key, collected_)) value_key_ = kLength;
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
      if (value_key_ == kLength) {
        length_.Value(from, to);
      } else {
        AppendKept(value_, from, to);
      }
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

  // The line in hand ends at `at`, after its line end.
  const char* NextLine(const char* at, const char* end) {
    StoreField();
    length_.EndLine(true, EndsInContinuation());
    EndRecord();
    ++line_;
    return BeginLine(at, end);
  }

  // A record's fields begin at its line's first '|': what stands before it
  // (blanks, a tab, a letter, a form feed) is no field, and a line without
  // '|' is no record. The sheet's length counts what is read so, and only
  // that. A line that goes on with a BINARY record's data is read whole.
  const char* BeginLine(const char* at, const char* end) {
    if (at == end) return at;
    if (length_.DataGoesOn()) {
      length_.BeginDataLine(*at == '|');
      return at;
    }
    while (at != end && !(kStops[static_cast<unsigned char>(*at)] & kEndsValue)) ++at;
    length_.BeginLine(at != end && *at == '|');
    return at;
  }

  // Whether the line in hand ends in "|>", leaving ">" as its key; asked
  // at its end, before the record's end clears the key.
  bool EndsInContinuation() const { return in_key_ && key_ == ">"; }

  // A field without '=' has no value to store. Every value longer than a
  // text is kept is cut, but an "=Name" text that a comment or a parameter
  // keeps whole: whether it is one is known at the record's end.
  void StoreField() {
    if (in_key_) {
      length_.EndKeyWithoutValue(collected_);
      return;
    }
    if (value_key_ == kOtherKey) return;
    if (value_key_ >= kKeyCount) {
      length_.EndValue();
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
    if (outline_) {
      // Every designator record may add a part: the outline cannot tell a
      // join to a part of an earlier sheet, and an overcount is safe.
      if (record == "33") outline_->sheets.push_back(SubSheetPath(Cut(fields_[kText])));
      if (fields_[kName] == "Designator") ++outline_->parts;
      return;
    }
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
      if (keeps_joins_) NoteFootprint(Cut(fields_[kModelName]));
    }
  }

  static void ListSubSheet(const std::string& name) {
    const std::string path = SubSheetPath(name);
    const bool binary = SubSheetIsBinary(path, 256);
    if (binary) {
      LogBoardText("Altium Designer Schematic Subsheet Binary file.." + name + " we can't process this");
      LogBoardText(path);
    }
    FileList.push_back({path, binary});
  }

  // A symbol drawn in several parts names its designator once per part: it
  // stays one component, which the later parts' records reach as well.
  void Designate(int owner, std::string_view designator) {
    int at = designators_.Find(designator);
    if (at < 0) {
      T_Component* component = &ComponentList.emplace_back();
      component->ID = owner;
      component->Designator = designator;
      component->Layer = "TOP";
      component->is_top = true;
      component->is_throughhole = false;
      component->Comment_Value = 1e-15f;
      at = designators_.Add(component);
    }
    last_designated_ = designators_.At(at);
    last_part_ = designators_.SheetPart(at);
    comments_.AddPart(OwnerOf(owner), last_part_, last_designated_, static_cast<size_t>(at));
    if (!keeps_joins_) return;
    if (joined_.size() <= last_part_) joined_.resize(last_part_ + 1);
    if (static_cast<size_t>(at) < joined_below_) joined_[last_part_].component = last_designated_;
  }

  void NoteFootprint(std::string_view footprint) {
    Rejoin& join = last_part_ == kNoPart ? before_first_ : joined_[last_part_];
    if (last_part_ != kNoPart && !join.component) return;
    join.footprint_set = true;
    join.footprint = footprint;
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
  RunDesignators& designators_ = TheRunDesignators();
  OwnerPositions owner_positions_;
  int owner_count_ = 0;
  ValueComments comments_;
  T_Component* last_designated_ = nullptr;
  SheetOutline* outline_;
  // The designators the run held when the sheet began: those it names
  // below this number are parts of other sheets that it joins.
  size_t joined_below_ = 0;
  bool keeps_joins_ = false;
  static constexpr size_t kNoPart = SIZE_MAX;
  size_t last_part_ = kNoPart;   // the sheet's number of the last part designated
  std::vector<Rejoin> joined_;   // by the sheet's part number: the parts it joins
  Rejoin before_first_;  // a footprint set before the first designator

  SheetLength length_;
};

void ResetSharedValues() {
  FirstFiducialPending = true;
  Fiducial1X = Fiducial1Y = Fiducial2X = Fiducial2Y = Fiducial3X = Fiducial3Y = 0;
  BoardInfo.OriginX = BoardInfo.OriginY = 0;
  PanelSettings.BoardSizeX = PanelSettings.BoardSizeY = 0;
  PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
}

enum class SheetRole { kTop, kSub };

// Whether the sheet read is cut. A sub-sheet with no line end at all
// (cut inside its first line) is cut: no sheet is a line without its end.
// The top sheet is judged by its counts alone: its first line told the run
// its format, and a sheet of that line alone has no part to place, which
// fails the run all the same.
bool IsCut(const SheetRead& sheet, SheetRole role) {
  return sheet.EndsEarly() || (role == SheetRole::kSub && !sheet.EndedLines());
}

void ReadSheet(std::string_view bytes, SheetRole role) {
  ResetSharedValues();
  if (role == SheetRole::kTop) TheRunDesignators().Restart();
  if (role == SheetRole::kTop || !CurrentSheetPlacing) ForgetFolderListings();
  LogLine("This file being generated from a Schematic has no board locations,");
  LogLine("it can be used for Feeder Setup and BOM / Accounting purposes");
  // A byte-order mark is no part of the first line: the header still
  // begins it.
  const std::string_view text = WithoutByteOrderMark(bytes);
  SheetRead sheet(text.size());
  sheet.Feed(text);
  sheet.EndInput();
  if (!IsCut(sheet, role)) {
    sheet.ResolveComments();
    sheet.KeepJoins();
    return;
  }
  sheet.SayCutWhileReading();
  ReportFileEndsEarly(static_cast<int>(std::min<size_t>(sheet.LastLine(text), INT_MAX)));
}

}  // namespace

void ReadAltiumSchematic(std::string_view bytes) { ReadSheet(bytes, SheetRole::kTop); }

void ReadAltiumSubSheet(std::string_view bytes) { ReadSheet(bytes, SheetRole::kSub); }

void PlaceAltiumJoinsAgain() {
  const SheetJoins& kept = TheSheetJoins();
  if (!CurrentSheetPlacing || kept.run != CurrentSheetPlacing->Run || kept.by_sheet.size() <= CurrentSheetPlacing->Sheet)
    return;
  for (const Rejoin& join : kept.by_sheet[CurrentSheetPlacing->Sheet]) {
    T_Component* component = join.component;
    if (!component && !ComponentList.empty()) component = &ComponentList.back();
    if (!component) continue;
    if (join.footprint_set) component->Pattern = component->ModelName = join.footprint;
    if (join.comment_set) component->Comment = join.comment;
  }
}

SheetOutline OutlineAltiumSchematic(std::string_view bytes) {
  SheetOutline outline;
  const std::string_view text = WithoutByteOrderMark(bytes);
  SheetRead sheet(text.size(), &outline);
  sheet.Feed(text);
  sheet.EndInput();
  return outline;
}
