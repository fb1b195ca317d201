// The fixed rows of the MPI DAT program image (lists A to F), in the
// constant-row notation of RecordBuilder, in file order.
#pragma once

#include <vector>

extern const std::vector<const char*> kMpiDatListA;  // offset 0, 42 rows
extern const std::vector<const char*> kMpiDatListB;  // offset 848, 2 rows
extern const std::vector<const char*> kMpiDatListC;  // offset 976, 24 rows
extern const std::vector<const char*> kMpiDatListD;  // offset 3392, 16 rows
extern const std::vector<const char*> kMpiDatListE;  // offset 5792, 2 rows
extern const std::vector<const char*> kMpiDatListF;  // offset 6647, 13 rows
