#include "feeders/feeder_parameters.h"

#include <string>
#include <string_view>

#include "feeders/feeders.h"
#include "model/ascii_text.h"
#include "model/globals.h"

const std::array<uint8_t, 152> kDefaultFeederParamBlocks = {
    // block 0
    0x00, 0x00, 0xD4, 0x30, 0x00, 0x00, 0x7C, 0x15, 0x00, 0x00, 0x02, 0x00, 0x88, 0x13, 0xD0, 0x07,
    // block 1
    0x31, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00,
    // block 2
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // block 3
    0x00, 0x00, 0x42, 0xF5, 0xFF, 0xFF, 0x42, 0xF5, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // block 4
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x7A, 0x3F, 0x00, 0x00, 0x28, 0x23, 0x00, 0x00,
    // block 5
    0xDB, 0x1A, 0x00, 0x00, 0x6D, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // block 6
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1E, 0x00,
    // block 7
    0x1E, 0x00, 0x1E, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // block 8
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // block 9 (8 bytes)
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

namespace {

// The pick-and-place parameters a class rule sets, all eight at once.
struct PlacementClass {
  int Height, Head, Nozzle, TYPE, PCNT, SLV, LCNT;
  bool C05Flag;
};

void SetPlacementClass(T_Feeder& feeder, const PlacementClass& cls) {
  feeder.Height = cls.Height;
  feeder.Head = cls.Head;
  feeder.Nozzle = cls.Nozzle;
  feeder.TYPE = cls.TYPE;
  feeder.PCNT = cls.PCNT;
  feeder.SLV = cls.SLV;
  feeder.LCNT = cls.LCNT;
  feeder.C05Flag = cls.C05Flag;
}

bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> parts) {
  for (auto part : parts)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

char DesignatorLetter(const std::string& designator) { return designator.empty() ? '\0' : UpperAscii(designator[0]); }

// The class rules, tried in order; every match overwrites the earlier one,
// so the most specific footprint (QFP, PLCC, tantalum case) wins over the
// designator letter.
void ApplyClassRules(T_Feeder& feeder, const T_Component& first) {
  const char L = DesignatorLetter(first.Designator);
  const std::string& P = first.Pattern;
  const double V = first.Comment_Value;  // compared in double, as the value always was

  if (L == 'R' && ContainsAny(P, {"0402", "0603", "0805", "1206", "1210", "SOT23"}))
    SetPlacementClass(feeder, {1, 2, 1, 0, 1, 3, 0, false});
  if (L == 'C') {
    if (V > 1e-9)
      SetPlacementClass(feeder, {2, 2, 1, 0, 1, 3, 0, true});
    else  // small values and the no-value marker
      SetPlacementClass(feeder, {3, 3, 1, 0, 1, 3, 0, false});
  }
  if (L == 'L') SetPlacementClass(feeder, {3, 3, 1, 0, 1, 3, 0, false});
  if (L == 'Q' || L == 'D') SetPlacementClass(feeder, {1, 3, 1, 0, 1, 3, 0, true});
  if (L == 'O') SetPlacementClass(feeder, {5, 3, 1, 2, 1, 3, 0, true});
  if (L == 'U' || L == 'I') SetPlacementClass(feeder, {3, 1, 1, 2, 1, 3, 0, true});
  if (ContainsAny(P, {"PLCC"})) SetPlacementClass(feeder, {4, 3, 1, 5, 1, 3, 0, true});
  if (ContainsAny(P, {"LED"})) SetPlacementClass(feeder, {4, 3, 1, 5, 1, 3, 0, true});
  if (L == 'C' && ContainsAny(P, {"CaseA", "CaseB", "CaseC", "CaseD", "CaseE"}))
    SetPlacementClass(feeder, {4, 1, 1, 2, 1, 3, 0, true});
  // "QFP" also catches every "TQFP"; both get the tray type.
  if (ContainsAny(P, {"TQFP"})) SetPlacementClass(feeder, {1, 1, 1, 15, 1, 3, 0, true});
  if (ContainsAny(P, {"QFP"})) SetPlacementClass(feeder, {1, 1, 1, 15, 1, 3, 0, true});
}

}  // namespace

void ApplyFeederParameters(T_Feeder& feeder) {
  feeder.ParamString.fill(0);
  feeder.ParamBlocks = kDefaultFeederParamBlocks;

  const T_Component* first = feeder.Components.empty() ? nullptr : feeder.Components.front();
  feeder.is_throughhole = first && first->is_throughhole;
  feeder.Cost = feeder.PartTotalCost = feeder.Rotation = 0;
  SetPlacementClass(feeder, {0, 1, 1, 0, 0, 0, 0, true});
  feeder.FeederIndex = feeder.MountFlag = feeder.Opt = feeder.Pointfiducial = feeder.MALI = 0;
  // A feeder emptied by grid edits keeps the defaults: it has no part to classify.
  if (first) ApplyClassRules(feeder, *first);
}

void InitFeederParameters(T_Feeder& feeder) {
  feeder.Components.clear();
  for (auto& component : ComponentList)
    if (component.Feeder == &feeder) feeder.Components.push_back(&component);
  ApplyFeederParameters(feeder);
}
