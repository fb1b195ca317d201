// The Altium Designer ASCII schematic reader. A sheet holds no placement:
// it gives the parts' designators, comments and footprint models, and names
// its sub-sheets for the run to read after it. One record per line, fields
// "|KEY=value"; only the few keys below matter.
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/scan_schad/schematic_subsheet.h"

namespace {

enum Key { kRecord, kName, kText, kOwnerIndex, kIsCurrent, kModelName, kKeyCount, kOtherKey = kKeyCount };

Key KeyOf(std::string_view key) {
  static constexpr std::string_view kKeys[kKeyCount] = {"RECORD",     "NAME",      "TEXT",
                                                        "OWNERINDEX", "ISCURRENT", "MODELNAME"};
  for (int i = 0; i < kKeyCount; ++i)
    if (key == kKeys[i]) return static_cast<Key>(i);
  return kOtherKey;
}

// A parameter of a part (RECORD=41): what a comment "=Name" stands for.
struct Parameter {
  int owner;
  std::string name;  // upper case
  std::string text;
};

struct PendingComment {
  T_Component* component;
  int owner;
  std::string name;  // upper case, without the '='
  std::string written;  // a later comment record of the part wins
};

// The owner index: its leading decimal integer, 0 when there is none.
int OwnerIndexOf(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

class SheetRead {
 public:
  SheetRead() {
    for (T_Component& c : ComponentList) designators_.emplace(c.Designator, &c);
    if (!ComponentList.empty()) last_designated_ = &ComponentList.back();
  }

  void Feed(std::string_view bytes) {
    for (char c : bytes) {
      if (c == '\r') continue;
      if (c == '\n') {
        StoreField();
        EndRecord();
      } else if (c == '|') {
        if (collected_ > 0) StoreField();
        StartKey();
      } else if (c == '=' && in_key_) {
        in_key_ = false;
        collected_ = 0;
        value_.clear();
      } else {
        (in_key_ ? key_ : value_) += c;
        ++collected_;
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
  void StartKey() {
    in_key_ = true;
    collected_ = 0;
    key_.clear();
  }

  // A field without '=' has no value to store.
  void StoreField() {
    if (in_key_) return;
    const Key key = KeyOf(key_);
    if (key != kOtherKey) fields_[key] = value_;
  }

  void EndRecord() {
    Evaluate();
    for (std::string& field : fields_) field.clear();
    key_.clear();
    value_.clear();
    collected_ = 0;
  }

  void Evaluate() {
    const std::string& record = fields_[kRecord];
    const std::string& name = fields_[kName];
    const std::string& text = fields_[kText];
    const int owner = OwnerIndexOf(fields_[kOwnerIndex]);
    if (record == "33") ListSubSheet(text);
    if (name == "Designator") Designate(owner, text);
    if (name == "Comment") SetComment(owner, text);
    if (record == "41") parameters_.push_back({owner, UpperText(name), text});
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
    auto known = designators_.find(designator);
    T_Component* component;
    if (known != designators_.end()) {
      component = known->second;
    } else {
      component = &ComponentList.emplace_back();
      component->ID = owner;
      component->Designator = designator;
      component->Layer = "TOP";
      component->is_top = true;
      component->is_throughhole = false;
      component->Comment_Value = 1e-15f;
      designators_.emplace(designator, component);
    }
    sheet_parts_[owner].push_back(component);
    last_designated_ = component;
  }

  // Owner indexes start again on every sheet: a comment reaches only the
  // parts of this sheet.
  void SetComment(int owner, const std::string& text) {
    auto parts = sheet_parts_.find(owner);
    if (parts == sheet_parts_.end()) return;
    for (T_Component* component : parts->second) {
      component->Comment = text;
      if (text.size() > 1 && text[0] == '=') pending_.push_back({component, owner, UpperText(text.substr(1)), text});
    }
  }

  // "=Value" names the part's parameter of that name; at the sheet's end
  // every parameter is known, wherever it stands.
  void ResolveValueComments() {
    if (pending_.empty()) return;
    std::unordered_map<int, std::vector<const Parameter*>> by_owner;
    for (const Parameter& parameter : parameters_) by_owner[parameter.owner].push_back(&parameter);
    for (const PendingComment& pending : pending_) {
      auto found = by_owner.find(pending.owner);
      if (found == by_owner.end() || pending.component->Comment != pending.written) continue;
      for (const Parameter* parameter : found->second)
        if (parameter->name == pending.name) pending.component->Comment = parameter->text;
    }
  }

  bool in_key_ = true;
  size_t collected_ = 0;
  std::string key_;
  std::string value_;
  std::string fields_[kKeyCount];
  std::unordered_map<std::string, T_Component*> designators_;
  std::unordered_map<int, std::vector<T_Component*>> sheet_parts_;
  T_Component* last_designated_ = nullptr;
  std::vector<Parameter> parameters_;
  std::vector<PendingComment> pending_;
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
  SheetRead sheet;
  sheet.Feed(bytes);
  sheet.Finish();
}
