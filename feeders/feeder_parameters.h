// The machine parameters a new feeder starts with.
#pragma once

#include <array>
#include <cstdint>

struct T_Feeder;

// The parameter blocks every feeder starts with, as the Juki writers copy
// them into their feeder records.
extern const std::array<uint8_t, 152> kDefaultFeederParamBlocks;

// Everything InitFeederParameters sets except the component list, which the
// caller has already filled: defaults, then the class rules of the feeder's
// first component.
void ApplyFeederParameters(T_Feeder& feeder);
