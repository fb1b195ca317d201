/*
 * Joins names with ", " between them; no names give an empty string.
 */
#include "model/name_list.h"

std::string JoinNames(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}
