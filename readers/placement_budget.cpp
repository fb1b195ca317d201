/*
 * Take and Hold subtract from left_ while it lasts; once Refuse sets spent_, every later Take or
 * Hold fails.
 */
#include "readers/placement_budget.h"

#include <string>

#include "app/board_text_log.h"
#include "model/c_format.h"

bool PlacementBudget::Take(std::string_view designator, size_t items) {
  if (!spent_ && items <= left_) {
    left_ -= items;
    return true;
  }
  Refuse(designator);
  return false;
}

bool PlacementBudget::Hold(size_t items) {
  if (spent_ || items > left_) return false;
  left_ -= items;
  return true;
}

void PlacementBudget::Refuse(std::string_view designator) {
  // Only the first refusal logs, so a board far over budget gives one warning line.
  if (!spent_)
    LogBoardText(Format("Warning: more than %zu pads and outline items to place; %s and the parts after it get none",
                        kMaxItems, std::string(designator).c_str()));
  spent_ = true;
}
