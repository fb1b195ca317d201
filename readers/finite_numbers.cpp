#include "readers/finite_numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/keyed_hash.h"

namespace {

template <typename Record>
using NamedField = std::pair<const char*, float Record::*>;

const NamedField<T_Component> kPartFields[] = {
    {"centre X", &T_Component::MidX},        {"centre Y", &T_Component::MidY},
    {"rotation", &T_Component::Rotation},    {"reference X", &T_Component::RefX},
    {"reference Y", &T_Component::RefY},     {"pad X", &T_Component::PadX},
    {"pad Y", &T_Component::PadY},           {"smallest X", &T_Component::MinX},
    {"smallest Y", &T_Component::MinY},      {"largest X", &T_Component::MaxX},
    {"largest Y", &T_Component::MaxY},       {"size X", &T_Component::SizeX},
    {"size Y", &T_Component::SizeY},         {"pad size X", &T_Component::PadSizeX},
    {"pad size Y", &T_Component::PadSizeY},  {"hole size", &T_Component::Holesize},
};

const NamedField<T_Pad> kPadFields[] = {
    {"X", &T_Pad::X},         {"Y", &T_Pad::Y},           {"rotation", &T_Pad::Rotation},
    {"size X", &T_Pad::SizeX}, {"size Y", &T_Pad::SizeY}, {"hole size", &T_Pad::Holesize},
};

std::string ValueText(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return Format("%g, the end of the single-precision range", static_cast<double>(value));
}

// A coordinate as the line shows it: "nan", "-inf", or the number.
std::string CoordinateText(float value) {
  return IsFiniteSingle(value) ? Format("%g", static_cast<double>(value)) : ValueText(value);
}

// "rotation is not a finite number (inf)" for the record's first such
// field; empty when every field is finite.
template <typename Record, size_t N>
std::string FirstNonFiniteField(const Record& record, const NamedField<Record> (&fields)[N]) {
  for (const auto& [name, field] : fields)
    if (!IsFiniteSingle(record.*field))
      return std::string(name) + " is not a finite number (" + ValueText(record.*field) + ")";
  return {};
}

// Designators are the file's own, so they hash under the process's secret.
using TextByDesignator = KeyedTextMap<std::string>;

// Designator -> what its first such pad holds ("pad 2's Y is ..."). Only
// pads with such a number are looked up: a board without any hashes nothing.
TextByDesignator PadsWithNonFiniteNumbers() {
  TextByDesignator found;
  for (const T_Pad& pad : PadList) {
    if (pad.Designator.empty()) continue;
    const std::string field = FirstNonFiniteField(pad, kPadFields);
    if (!field.empty() && !found.contains(pad.Designator))
      found.emplace(pad.Designator, (pad.Name.empty() ? "pad's " : "pad " + pad.Name + "'s ") + field);
  }
  return found;
}

// "outline point (nan, 0) is not a finite number: left out of the outline
// (1 more such point left out too)".
void LogOutlinePointsLeftOut(float first_x, float first_y, int left_out) {
  if (left_out == 0) return;
  std::string line = "outline point (" + CoordinateText(first_x) + ", " + CoordinateText(first_y) +
                     ") is not a finite number: left out of the outline";
  if (left_out > 1) line += Format(" (%i more such point%s left out too)", left_out - 1, left_out == 2 ? "" : "s");
  LogLine(line);
}

}  // namespace

// Readers hold a value beyond the float range at its end (StoreAsFloat):
// that end stands for such a value as much as an infinity does.
bool IsFiniteSingle(float value) { return std::isfinite(value) && std::fabs(value) < FLT_MAX; }

void RemovePartsWithNonFiniteNumbers() {
  const auto bad_pads = PadsWithNonFiniteNumbers();
  std::string first;
  int removed = 0;
  for (auto it = ComponentList.begin(); it != ComponentList.end();) {
    std::string what = FirstNonFiniteField(*it, kPartFields);
    if (what.empty() && !bad_pads.empty()) {
      const auto pad = bad_pads.find(it->Designator);
      if (pad != bad_pads.end()) what = pad->second;
    }
    if (what.empty()) {
      ++it;
      continue;
    }
    if (first.empty()) first = "part " + it->Designator + " is not placed: its " + what;
    ++removed;
    it = ComponentList.erase(it);
  }
  if (removed == 0) return;
  if (removed > 1)
    first += Format(" (%i more part%s with such numbers not placed either)", removed - 1, removed == 2 ? "" : "s");
  LogBoardText(first);
}

void DropNonFiniteOutlinePoints() {
  float first_x = 0, first_y = 0;
  int dropped = 0;
  for (auto it = CornerList.begin(); it != CornerList.end();) {
    if (IsFiniteSingle(it->X) && IsFiniteSingle(it->Y)) {
      ++it;
      continue;
    }
    if (dropped++ == 0) first_x = it->X, first_y = it->Y;
    it = CornerList.erase(it);
  }
  LogOutlinePointsLeftOut(first_x, first_y, dropped);
}

void OutlineExtent::Add(float x, float y) {
  if (!IsFiniteSingle(x) || !IsFiniteSingle(y)) {
    if (left_out_++ == 0) first_left_out_x_ = x, first_left_out_y_ = y;
    return;
  }
  if (!seen) {
    seen = true;
    min_x = max_x = x;
    min_y = max_y = y;
    return;
  }
  min_x = std::min(min_x, x), max_x = std::max(max_x, x);
  min_y = std::min(min_y, y), max_y = std::max(max_y, y);
}

void OutlineExtent::ReportLeftOut() const { LogOutlinePointsLeftOut(first_left_out_x_, first_left_out_y_, left_out_); }
