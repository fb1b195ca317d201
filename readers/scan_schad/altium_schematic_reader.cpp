// The Altium Designer ASCII schematic reader. A sheet holds no placement:
// it gives the parts' designators, comments and footprint models, and names
// its sub-sheets for the run to read after it. One record per line, fields
// "|KEY=value"; only the few keys below matter.
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "model/open_hash_table.h"
#include "readers/scan_schad/owner_positions.h"
#include "readers/scan_schad/schematic_subsheet.h"
#include "readers/scan_schad/text_store.h"

namespace {

enum Key { kRecord, kName, kText, kOwnerIndex, kIsCurrent, kModelName, kKeyCount, kOtherKey = kKeyCount };

Key KeyOf(std::string_view key) {
  static constexpr std::string_view kKeys[kKeyCount] = {"RECORD",     "NAME",      "TEXT",
                                                        "OWNERINDEX", "ISCURRENT", "MODELNAME"};
  for (int i = 0; i < kKeyCount; ++i)
    if (key == kKeys[i]) return static_cast<Key>(i);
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

// The owner index: its leading decimal integer, 0 when there is none.
int OwnerIndexOf(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// What this sheet's records said of one owner index: its parts (several
// when a designator record repeats) and its parameters, each a chain of
// indexes into the sheet's lists.
struct Owner {
  int first_part = -1;
  int last_part = -1;
  int last_parameter = -1;
};

struct PartLink {
  T_Component* component;
  int next = -1;
};

// A parameter of a part (RECORD=41): what a comment "=Name" stands for.
struct Parameter {
  TextStore::Span name;  // upper case
  TextStore::Span text;
  int previous;  // the owner's parameter before it, -1 for none
};

struct PendingComment {
  T_Component* component;
  size_t owner;  // into the sheet's owners
  TextStore::Span name;  // upper case, without the '='
  TextStore::Span written;  // a later comment record of the part wins
};

class SheetRead {
 public:
  explicit SheetRead(size_t sheet_size)
      : designators_(ComponentList.size()), owner_positions_(sheet_size) {
    const size_t records = sheet_size / kLeastBytesPerRecord;
    part_links_.reserve(records);
    owners_.reserve(records);
    parameters_.reserve(records);
    pending_.reserve(records);
    designated_.reserve(ComponentList.size() + records);
    // A designator read before, on this run's earlier sheets, reaches the
    // first component of that name; the list's nodes never move.
    for (T_Component& c : ComponentList)
      if (!FindDesignated(c.Designator)) AddDesignated(&c);
    if (!ComponentList.empty()) last_designated_ = &ComponentList.back();
  }

  // CR is dropped wherever it stands; runs of other bytes are taken whole.
  void Feed(std::string_view bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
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
        EndRecord();
      } else if (c == '|') {
        if (collected_ > 0) StoreField();
        StartKey();
      } else if (c == '=') {
        EndKey(key_);
      }
    }
  }

  // The end of the input: the record in hand counts with its last field.
  void Finish() {
    StoreField();
    EndRecord();
    ResolveValueComments();
  }

 private:
  static size_t HashOf(std::string_view designator) { return std::hash<std::string_view>{}(designator); }

  T_Component* FindDesignated(std::string_view designator) {
    const int* found = designators_.Find(HashOf(designator), [&](int at) {
      return designated_[static_cast<size_t>(at)]->Designator == designator;
    });
    return found ? designated_[static_cast<size_t>(*found)] : nullptr;
  }

  void AddDesignated(T_Component* component) {
    designators_.Insert(HashOf(component->Designator), static_cast<int>(designated_.size()));
    designated_.push_back(component);
  }

  // Where the owner index stands in owners_, -1 when no record named it yet.
  int FindOwner(int index) { return owner_positions_.Find(index); }

  Owner& OwnerOf(int index) {
    int at = owner_positions_.Find(index);
    if (at < 0) {
      at = static_cast<int>(owners_.size());
      owners_.emplace_back();
      owner_positions_.Add(index, at);
    }
    return owners_[static_cast<size_t>(at)];
  }

  void EndKey(std::string_view key) {
    in_key_ = false;
    value_key_ = KeyOf(key);
    collected_ = 0;
    value_.clear();
  }

  // Only the values of the keys that matter are kept.
  void Collect(const char* from, const char* to) {
    collected_ += static_cast<size_t>(to - from);
    if (in_key_) {
      key_.append(from, to);
    } else if (value_key_ != kOtherKey) {
      value_.append(from, to);
    }
  }

  void StartKey() {
    in_key_ = true;
    collected_ = 0;
    key_.clear();
  }

  // A field without '=' has no value to store.
  void StoreField() {
    if (!in_key_ && value_key_ != kOtherKey) fields_[value_key_] = value_;
  }

  void EndRecord() {
    Evaluate();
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
    if (record == "33") ListSubSheet(text);
    if (name == "Designator") Designate(OwnerIndexOf(fields_[kOwnerIndex]), text);
    if (name == "Comment") SetComment(OwnerIndexOf(fields_[kOwnerIndex]), text);
    if (record == "41") AddParameter(OwnerIndexOf(fields_[kOwnerIndex]), name, text);
    if (fields_[kIsCurrent] == "T" && record == "45" && last_designated_) {
      last_designated_->Pattern = fields_[kModelName];
      last_designated_->ModelName = fields_[kModelName];
    }
  }

  static void ListSubSheet(const std::string& name) {
    const std::string path = SubSheetPath(name);
    if (SubSheetIsBinary(path, 256)) {
      LogLine("Altium Designer Schematic Subsheet Binary file.." + name + " we can't process this");
      LogLine(path);
      return;
    }
    FileList.emplace_back().FileName = path;
  }

  // A symbol drawn in several parts names its designator once per part: it
  // stays one component, which the later parts' records reach as well.
  void Designate(int owner, const std::string& designator) {
    T_Component* component = FindDesignated(designator);
    if (!component) {
      component = &ComponentList.emplace_back();
      component->ID = owner;
      component->Designator = designator;
      component->Layer = "TOP";
      component->is_top = true;
      component->is_throughhole = false;
      component->Comment_Value = 1e-15f;
      AddDesignated(component);
    }
    Owner& parts = OwnerOf(owner);
    const int link = static_cast<int>(part_links_.size());
    part_links_.push_back({component});
    (parts.last_part < 0 ? parts.first_part : part_links_[static_cast<size_t>(parts.last_part)].next) = link;
    parts.last_part = link;
    last_designated_ = component;
  }

  // Owner indexes start again on every sheet: a comment reaches only the
  // parts of this sheet.
  void SetComment(int owner, const std::string& text) {
    const int at = FindOwner(owner);
    if (at < 0 || owners_[static_cast<size_t>(at)].first_part < 0) return;
    const bool names_parameter = text.size() > 1 && text[0] == '=';
    TextStore::Span name, written;
    if (names_parameter) {
      name = texts_.AddUpper(std::string_view(text).substr(1));
      written = texts_.Add(text);
    }
    for (int link = owners_[static_cast<size_t>(at)].first_part; link >= 0;
         link = part_links_[static_cast<size_t>(link)].next) {
      T_Component* component = part_links_[static_cast<size_t>(link)].component;
      component->Comment = text;
      if (names_parameter) pending_.push_back({component, static_cast<size_t>(at), name, written});
    }
  }

  void AddParameter(int owner, const std::string& name, const std::string& text) {
    Owner& parameters = OwnerOf(owner);
    parameters_.push_back({texts_.AddUpper(name), texts_.Add(text), parameters.last_parameter});
    parameters.last_parameter = static_cast<int>(parameters_.size() - 1);
  }

  // "=Value" names the part's parameter of that name; at the sheet's end
  // every parameter is known, wherever it stands. The last of the name
  // counts.
  void ResolveValueComments() {
    for (const PendingComment& pending : pending_) {
      if (pending.component->Comment != texts_[pending.written]) continue;
      for (int at = owners_[pending.owner].last_parameter; at >= 0; at = parameters_[static_cast<size_t>(at)].previous) {
        const Parameter& parameter = parameters_[static_cast<size_t>(at)];
        if (texts_[parameter.name] == texts_[pending.name]) {
          pending.component->Comment = texts_[parameter.text];
          break;
        }
      }
    }
  }

  bool in_key_ = true;
  Key value_key_ = kOtherKey;
  size_t collected_ = 0;
  std::string key_;
  std::string value_;
  std::string fields_[kKeyCount];
  OpenHashTable<int> designators_;  // into designated_
  std::vector<T_Component*> designated_;
  OwnerPositions owner_positions_;
  std::vector<Owner> owners_;
  std::vector<PartLink> part_links_;
  std::vector<Parameter> parameters_;
  std::vector<PendingComment> pending_;
  TextStore texts_;
  T_Component* last_designated_ = nullptr;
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
  SheetRead sheet(bytes.size());
  sheet.Feed(bytes);
  sheet.Finish();
}
