// What a text copied into many records costs against a budget counted in
// records: the board readers' budget of pads and outline items, and the
// sub-sheet loop's of sheets and parts. A copy counts one record more for
// each this many bytes, so short names count their records only while one
// long text copied everywhere stays bounded.
#pragma once

#include <cstddef>

constexpr size_t kCopiedBytesPerItem = 32;
