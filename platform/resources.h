// Files built into the program (logos, the window icon), found by name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct EmbeddedResource {
  const char* Name;
  const unsigned char* Data;
  size_t Size;
};

const std::vector<EmbeddedResource>& EmbeddedResources();

// The bytes of the resource with this name (the file name without its
// extension, case-sensitive); empty when there is none.
std::string_view FindResource(const std::string& name);
