#include "model/component_order.h"

#include "model/globals.h"

namespace {
// Listed letters rank by their first place in the sort order; an empty
// designator ranks right after them; every other first byte ranks after
// that by its unsigned code, so bytes 128-255 (UTF-8 lead bytes) also come
// after the listed letters instead of among them.
int DesignatorRank(const std::string& designator) {
  const int listed = static_cast<int>(DesignatorSortOrder.size());
  if (designator.empty()) return listed;
  const size_t place = DesignatorSortOrder.find(designator[0]);
  if (place != std::string::npos) return static_cast<int>(place);
  return listed + static_cast<unsigned char>(designator[0]);
}

// -1, 0 or 1 as a sorts before, with or after b on every key but the
// designator number. Text keys compare bytes unsigned (std::string's order),
// so bytes above 127 sort after plain ASCII.
int CompareWithoutNumber(const T_Component& a, const T_Component& b) {
  const int rank_a = DesignatorRank(a.Designator);
  const int rank_b = DesignatorRank(b.Designator);
  if (rank_a != rank_b) return rank_a < rank_b ? -1 : 1;

  if (a.is_numeric && b.is_numeric) {
    if (a.Comment_Value < b.Comment_Value) return -1;
    if (b.Comment_Value < a.Comment_Value) return 1;
  } else if (const int c = a.Comment.compare(b.Comment); c != 0) {
    return c < 0 ? -1 : 1;
  }

  for (const std::string T_Component::*key :
       {&T_Component::Pattern, &T_Component::Percentage, &T_Component::Voltage, &T_Component::Material,
        &T_Component::Power}) {
    if (const int c = (a.*key).compare(b.*key); c != 0) return c < 0 ? -1 : 1;
  }
  return 0;
}
}  // namespace

bool ComponentSortLess(const T_Component& a, const T_Component& b) {
  const int c = CompareWithoutNumber(a, b);
  if (c != 0) return c < 0;
  return a.DesignatorNumber < b.DesignatorNumber;
}

bool ComponentGroupLess(const T_Component& a, const T_Component& b) { return CompareWithoutNumber(a, b) < 0; }

void SetDesignatorSortOrder(const std::string& text) {
  // The order was a C string: a NUL ends it.
  DesignatorSortOrder = text.substr(0, text.find('\0')).substr(0, kDesignatorSortOrderMax);
}
