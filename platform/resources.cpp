/*
 * Finds a built-in file by scanning EmbeddedResources for an exact name match.
 */
#include "platform/resources.h"

std::string_view FindResource(const std::string& name) {
  for (const auto& resource : EmbeddedResources())
    if (name == resource.Name) return {reinterpret_cast<const char*>(resource.Data), resource.Size};
  return {};
}
