// The fixed rows of the Juki KJ02 program, as the format tables give them;
// values in braces are named by the writer.
#pragma once

#include <span>

// Offsets 0x20 to 0x016E, before the job name's second copy.
std::span<const char* const> KJ02HeaderRows();
// Offsets 0x018F to 0x0D35, after the job name's second copy.
std::span<const char* const> KJ02HeaderEndRows();
// Feeder record rows from 52 on, after the two texts ({Used:1}).
std::span<const char* const> KJ02FeederRows();
