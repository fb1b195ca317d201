#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "app/form1.h"
#include "feeders/feeder_parameters.h"
#include "feeders/feeders.h"
#include "model/c_format.h"
#include "model/component_order.h"
#include "model/globals.h"
#include "outputs/output_common.h"

namespace {

int ClampToInt(long value) { return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX)); }

// The place of a number's first copy in the sorted list of numbers.
size_t NumberPlace(const std::vector<int>& sorted, int number) {
  return static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), number) - sorted.begin());
}

}  // namespace

void GenerateFeeders() {
  NumberOfBoards = ClampToInt(CAtol(Form1->MaskEdit1->Text()));
  NumberOfComponents = static_cast<int>(ComponentList.size());
  FeederList.clear();

  // Only neighbours are compared: the list is sorted, so a part that differs
  // from the one before it opens the next feeder. Each component is linked
  // to its feeder in the same pass, which fills every feeder's component
  // list in list order without rescanning the whole list per feeder.
  const T_Component* previous = nullptr;
  for (auto& component : ComponentList) {
    if (!previous || ComponentGroupLess(*previous, component)) {
      auto& opened = FeederList.emplace_back();
      opened.Used = 0;
      opened.ComponentType = component.ComponentType;
    }
    T_Feeder& feeder = FeederList.back();
    const int number = static_cast<int>(FeederList.size());
    feeder.FeederID = number;
    feeder.Used += 1;
    feeder.Components.push_back(&component);
    component.Feeder = &feeder;
    component.ID = number;
    previous = &component;
  }

  for (auto& feeder : FeederList) ApplyFeederParameters(feeder);
  NumberOfFeeders = static_cast<int>(FeederList.size());
}

int& CountFeederComponents(T_Feeder& feeder) {
  feeder.Used = 0;
  for (const T_Component* component : feeder.Components)
    if (component && component->Feeder && component->Feeder->FeederID == feeder.FeederID) ++feeder.Used;
  return feeder.Used;
}

std::string& JoinFeederDesignators(T_Feeder& feeder) {
  feeder.DesignatorList.clear();
  for (const T_Component* component : feeder.Components) {
    if (!component) continue;
    feeder.DesignatorList += ' ';
    feeder.DesignatorList += component->Designator;
  }
  return feeder.DesignatorList;
}

namespace {

// The Yamaha feeder bank: 23 mm pitch, slots 1 to 30 on the front, the rest
// on the back facing the other way; wider feeder types sit further along.
constexpr int kFrontSlots = 30;
constexpr int kSlotPitch = 23;
constexpr double kFirstSlotX = 54.42;
constexpr float kFrontY = -35.9f;
constexpr float kBackY = 375.9f;

float FeederWidthOffset(int type) {
  switch (type) {
    case 1: return 3;
    case 2: return 5;
    case 4:
    case 5: return 11;
    default: return 0;
  }
}

}  // namespace

void ComputeFeederPositions() {
  for (auto& feeder : FeederList) {
    const int slot = feeder.FeederID;
    // The product in 64 bits: a feeder number typed into the grid may be huge.
    feeder.PosX = static_cast<float>(static_cast<double>(int64_t{slot} * kSlotPitch) + kFirstSlotX);
    if (slot <= kFrontSlots) {
      feeder.PosY = kFrontY;
      feeder.Rotation = 0;
    } else {
      feeder.PosY = kBackY;
      feeder.Rotation = 180;
    }
    const float offset = FeederWidthOffset(feeder.TYPE);
    feeder.PosX += offset;
    feeder.PosY -= offset;
  }
}

void CheckMultipleFeederUse(TStringGrid* /*grid*/) {
  // One report per pair (A before B) sharing a number, in the order of A:
  // each feeder is reported as often as later feeders share its number, up
  // to the cap the duplicate designator report keeps, and the rest counted.
  // The numbers are the tables' and feeder files', so they are counted in a
  // sorted list: no choice of numbers can make its lookups slow.
  std::vector<int> numbers;
  numbers.reserve(FeederList.size());
  for (const auto& feeder : FeederList) numbers.push_back(feeder.FeederID);
  std::sort(numbers.begin(), numbers.end());
  std::vector<size_t> later(numbers.size(), 0);
  for (const int number : numbers) ++later[NumberPlace(numbers, number)];
  size_t written = 0;
  size_t left_out = 0;
  for (const auto& feeder : FeederList) {
    size_t& remaining = later[NumberPlace(numbers, feeder.FeederID)];
    --remaining;
    const size_t kept = std::min(remaining, kDuplicateReportLimit - written);
    for (size_t i = 0; i < kept; ++i) {
      const std::string report = Format("%s%i", "Multiple use of the Feeder: ", feeder.FeederID);
      LogLine(report);
      SetStatus(report);
    }
    written += kept;
    left_out += remaining - kept;
  }
  if (left_out > 0) LogLine(Format("%zu further reports of the same feeder numbers left out", left_out));
}
