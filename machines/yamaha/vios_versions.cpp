// The member tables of the VIOS program: 1.22 and 1.23.
#include "machines/yamaha/vios_version.h"

#include <iterator>

namespace {

// The 1.22 mark section: End_of_FD, one circular fiducial mark record, and End_of_MD. The two
// trailing padded empty entries become 40-blank lines.
const ViosMarkLine kMarks122[] = {
    {"End_of_FD", false},
    {"&M   0=Cir_2.0_NORMAL", true},
    {"FIDUCIAL", true},
    {"FIDUCIAL", true},
    {"010100014A1E000000000000000000000000", true},
    {"      156        0      195      141    ", false},
    {"     3.00     2.00     3.14     6.28    ", false},
    {"     0.00     1.00     0.00     0.00    ", false},
    {"        0        0        0      113    ", false},
    {"        0        0        0        0    ", false},
    {"", true},
    {"", true},
    {"End_of_MD", false},
};

// 1.23 differs from 1.22 in this section: End_of_FD is padded, the second FIDUCIAL line is empty,
// and one unpadded empty line replaces the two blank ones.
const ViosMarkLine kMarks123[] = {
    {"End_of_FD", true},
    {"&M   0=Cir_2.0_NORMAL", true},
    {"FIDUCIAL", true},
    {"", false},
    {"010100014A1E000000000000000000000000", true},
    {"      156        0      195      141    ", false},
    {"     3.00     2.00     3.14     6.28    ", false},
    {"     0.00     1.00     0.00     0.00    ", false},
    {"        0        0        0      113    ", false},
    {"        0        0        0        0    ", false},
    {"", false},
    {"End_of_MD", true},
};

}  // namespace

const ViosVersion kVios122{
    "generating Yamaha YV100 VIOS 1.22 file...",
    "generating Yamaha YV100 VIOS 1.22 file...",
    "&I.COMMENT=Quorvantel_VIOS_1.22 ",
    "&I.EXEC=00000101000000000000000000000C",
    "&I.TRNS=020000010000000000000000000000",
    "&I.NZL =0000000000000000000000000000000000000000000000000000000000000000",
    {6, 2},
    {8, 2},
    18,
    "090000000000010000000000FFFF0000",
    "09000000000001000000FFFFFFFF0000",
    true,
    {"0000000000030000070100000000000000001E1E", "00000000000002000000000100000F1E1E000000"},
    90,
    "        0        0        0        0    ",
    "        0        0        0        0    ",
    true,
    "     0.00     0.00     0.00     0.00    ",
    2,
    kMarks122,
    static_cast<int>(std::size(kMarks122)),
};

// Version 1.23: {7, 3} for both bad mark and mounts, 20-character names, no second bad mark, no
// feeder index, and no closing zero lines.
const ViosVersion kVios123{
    "generating Yamaha YV100 VIOS 1.23 file...",
    "generating Yamaha YV100 VIOS file 1.23...",
    "&I.COMMENT=Quorvantel_VIOS ",
    "&I.EXEC=000001010000000000000000000000",
    "&I.TRNS=020000000000000000000000000000",
    "&I.NZL =0100000000000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
    {7, 3},
    {7, 3},
    20,
    "090000000000010000000000FFFF0003",
    "09000000000001000000FFFFFFFF0001",
    false,
    {"0000000000020000010100000000000000000000", "00000000000000000000000300000F1E1E000000"},
    203,
    "        1        1        1        1    ",
    "        1        1        0        0    ",
    false,
    "      0.0     0.00     0.00     0.00    ",
    0,
    kMarks123,
    static_cast<int>(std::size(kMarks123)),
};
