// The fixed rows of the Juki KE2000-series programs, as the format tables
// give them; values in braces are named by the writer.
#pragma once

#include <span>

// Header rows from 48 to the second job name (1052 in family A, 1016 in
// family B); `wide_counts` is the KE2040's layout.
std::span<const char* const> KE2000HeaderRowsA(bool wide_counts);
std::span<const char* const> KE2000HeaderRowsB();
// Header rows after the board table (2434 to 28204 in family A) and after
// the 1200 empty bytes behind it (3600 to 11872 in family B).
std::span<const char* const> KE2000HeaderEndA();
std::span<const char* const> KE2000HeaderEndB();
// Feeder record rows after the two name fields (from 78 on).
std::span<const char* const> KE2000FeederRowsA();
std::span<const char* const> KE2000FeederRowsB();
std::span<const char* const> KE2000TrailerRowsB();
