/*
 * Counts pads and outline items against a budget as parts are placed; the first request that does
 * not fit logs one warning, and later requests then fail.
 */
#include "readers/item_budget.h"

#include <string>

#include "app/board_text_log.h"
#include "model/c_format.h"

bool PlacedItemBudget::Take(size_t items, std::string_view part) {
  if (Hold(items)) return true;
  Refuse(part);
  return false;
}

bool PlacedItemBudget::Hold(size_t items) {
  // Once spent, even a request that would fit is refused.
  if (spent_ || items > left_) return false;
  left_ -= items;
  return true;
}

void PlacedItemBudget::Refuse(std::string_view part) {
  if (!spent_)
    LogBoardWarning(Format("Warning: more than %zu pads and outline items to place; ", kItems) + std::string(part) +
                 " and the parts after it keep their place without them");
  spent_ = true;
}
