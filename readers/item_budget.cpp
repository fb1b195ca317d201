#include "readers/item_budget.h"

#include "app/board_text_log.h"
#include "model/c_format.h"

bool PlacedItemBudget::Take(size_t items, std::string_view part) {
  if (Fits(items)) {
    left_ -= items;
    return true;
  }
  if (!spent_)
    LogBoardText(Format("Warning: more than %zu pads and outline items to place; ", kItems) + std::string(part) +
                 " and the parts after it keep their place without them");
  spent_ = true;
  return false;
}

size_t PlacedItemBudget::CopyCost(const std::string& text) {
  static const size_t kInline = std::string().capacity();
  return text.size() > kInline ? text.size() : 0;
}
