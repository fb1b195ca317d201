/*
 * Holds the fixed rows of the KE750/KE760, KE710/KE720 and KE730/KE740 programs as text, which the
 * writers hand with their SlotValue lists to AppendJukiRows and WriteJukiRows. A row is hex bytes,
 * "00 ×k" runs of k zeros and slots in braces, split by semicolons. A slot with a number after the
 * colon takes that many bytes, and one without takes four, as the offsets show: row 466 holds
 * {board height}, 8 zeros and {PCBOriginX} in 16 bytes. The offsets add up only while each row
 * keeps its byte count, so resizing one row shifts every later section. The KE750 header ends at
 * 417, and the writer's 30-byte job name fills 418 to 447, where the board rows begin.
 */
#include "machines/juki/ke700_tables.h"

namespace {

// KE750/KE760, one 16-byte row a line, its offset on the left. A to J are
// the header values of the n placed components.
const char* const kKE750Header[] = {
    /*  32 */ "{model:1}; 7B 31 33 35 00 BA 00 00 00 E8 00 A2 01 00 00",
    /*  48 */ "46 0B E8 0C 00 00 00 00 18 00; {n:2}; {A:2}; 00 00",
    /*  64 */ "00 00 D8 00 78 00; {B:2}; 00 00 D0 1B; {C:2}; 00 00",
    /*  80 */ "4A 00 24 00 64 00; {D:2}; 00 00 00 00 A0 00 78 00",
    /*  96 */ "{E:2}; 00 00 22 3E; {F:2}; 01 00 78 19; {G:2}; 01 00",
    /* 112 */ "40; 00 ×15",
    /* 128 */ "00 ×16",
    /* 144 */ "{H:2}; 01 00 00 00 0C 00; {n:2}; 00 ×6",
    /* 160 */ "34; 00 ×9; 34 00 00 00; {I:2}",
    /* 176 */ "01 00 00 03; {J:2}; 01 00 F8 34 7B 31 30 35 7B 31",
    /* 192 */ "30 30 00 00 00 00 46 0B 46 0B 01 00 01 00 01 00",
    /* 208 */ "00 00 00 00 80 BB 18 00 D0 07; {n:2}; {n:2}; 00 00",
    /* 224 */ "00 00 40 65 D8 00 78 00; {f:2}; {f:2}; 00 00 00 00",
    /* 240 */ "D0 1B D0 1B 01 00; {f:2}; {f:2}; 00 00 00 00 5A 0E",
    /* 256 */ "24 00 64 00; 00 ×9; 4B A0 00",
    /* 272 */ "78; 00 ×9; 22 3E 22 3E 01 00",
    /* 288 */ "00 ×8; 40 00 40 00 01 00 00 00",
    /* 304 */ "00 ×6; 78 19 78 19 01 00; 00 ×4",
    /* 320 */ "00 ×32",
    /* 352 */ "C0 5D 0C 00 D0 07; {n:2}; {n:2}; 00 00 00 00 20 08",
    /* 368 */ "34 00 28 00; 00 ×8; 20 08 34 00",
    /* 384 */ "28; 00 ×10; 03 30 00 10 00",
    /* 400 */ "00 ×8; F8 34 4C 05 0A 00 00 00",
    /* 416 */ "00 00",
};

// After the second job name (418 to 447); the width and the origin X
// straddle two rows.
const char* const kKE750Board[] = {
    /* 448 */ "00 00 00 02; 00 ×8; 34 00; {board width}",
    /* 466 */ "{board height}; 00 ×8; {PCBOriginX}",
    /* 482 */ "{PCBOriginY}; 3F; 00 ×9",
    /* 496 */ "00 ×8; 0F; 00 ×7",
    /* 512 */ "00 ×13",
};

// From T, the end of the board table.
const char* const kKE750Fiducials[] = {
    /* T */ "00 ×12; {fiducial 1 X}",
    /* T + 16 */ "{fiducial 1 Y}; 06 00; {fiducial 2 X}; {fiducial 2 Y}; 06 00",
    /* T + 32 */ "{fiducial 3 X}; {fiducial 3 Y}; 06 00 00 02 00 00 00 00",
    /* T + 48 */ "00 ×1440",
    /* T + 1488 */ "00 ×6; FF FF; 00 ×8",
    /* T + 1504 */ "00 ×64",
    /* T + 1568 */ "00 ×8",
};

// Has no offsets because it follows the feeder table, whose length grows with f. The KE750 writer
// puts it after the last feeder record and before the 12-byte designator records.
const char* const kKE750FeederTrailer[] = {
    "00 ×12512",  // 782 zero blocks
    "00 ×16",
    "00 00 00 02 00 00 68 BF 00 00 50 C3 00 00 6C EE",
    "FF FF 04 01 00 00 0E 00; 00 ×8",
    "00 ×16",
    "00 02; 00 ×10; 01 01 01 02 00 00",
    "00 ×64848",  // 4053 zero blocks
    "00 00 00",
};

// KE710/KE720: after the job field the rows start at odd offsets. P and
// Q1 to Q6 are the header values of the n placed components.
const char* const kKE710Header[] = {
    /*  31 */ "1B 02 31 34 30 32 00 86 00 00 00 86 00 0C 01 00",
    /*  47 */ "00 50 05 5C 06 00 00 00 00 18 00; {n:2}; {P:2}; 00",
    /*  63 */ "00 00 00 58 00 5F 00; {Q1:2}; 00 00 84 17; {Q2:2}; 00",
    /*  79 */ "00 44 00 22 00 00 00; {Q3:2}; 00 00 00 00 34 00 5F",
    /*  95 */ "00; {Q4:2}; 00 00 FA 3C; {Q5:2}; 00 00 AC 0B; {Q6:2}; 00",
    /* 111 */ "00 30; 00 ×14",
    /* 127 */ "00 ×7; 31 34 30 32 31 34 30 32 00",
    /* 143 */ "00 00 00 50 05 50 05 01 00 01 00; 00 ×5",
    /* 159 */ "00 80 BB 18 00 D0 07; {n:2}; {n:2}; 00 00 00 00 A8",
    /* 175 */ "20 58 00 5F 00; {f:2}; {f:2}; 00 00 00 00 70 17 70",
    /* 191 */ "17 01; 00 ×9; 8C 0D 22 00 64",
    /* 207 */ "00 ×9; 4C 13 34 00 5F 00 00",
    /* 223 */ "00 ×7; FA 3C FA 3C 01 00 00 00 00",
    /* 239 */ "00 ×5; 2F 00 2F 00 01 00; 00 ×5",
    /* 255 */ "00 00 00 AC 0B AC 0B 01 00 00 00 00 00",
};

// Starts at 288 because the header rows end at 267, and the writer puts the 19-character job text
// and a 00 at 268 to 287. The last row ends at 1627, so P = 24·n + 1628 is the first feeder record
// after n 24-byte component records: with n = 10, P = 1868.
const char* const kKE710Body[] = {
    /*  288 */ "00 ×13; 01 CB",
    /*  303 */ "CC 0A 2F 00 00 00 00 24 00; 00 ×7",
    /*  319 */ "00 ×16",
    /*  335 */ "00 3C; 00 ×14",
    /*  351 */ "00 ×1232",  // 77 zero blocks
    /* 1583 */ "00 ×5",
    /* 1588 */ "00 00; {fiducial 1 X}; {fiducial 1 Y}; 06 00; {fiducial 2 X}",
    /* 1604 */ "{fiducial 2 Y}; 06 00; {fiducial 3 X}; {fiducial 3 Y}; 06 00",
    /* 1620 */ "5A 03; 00 ×6",
};

// KE730/KE740. P and U1 to U6 are the header values (the KE740 passes its
// own U1 to U6).
const char* const kKE730Header[] = {
    /*  32 */ "05 05 31 30 31 00 86 00 00 00 A2 00 28 01 00 00",
    /*  48 */ "50 05 78 06 00 00 00 00 18 00; {n:2}; {P:2}; 00 00",
    /*  64 */ "00 00 A6 00 64 00; {U1:2}; 00 00 D0 1B; {U2:2}; 00 00",
    /*  80 */ "4A 00 24 00 00 00; {U3:2}; 00 00 00 00 64 00 64 00",
    /*  96 */ "{U4:2}; 00 00 22 3E; {U5:2}; 00 00 98 12; {U6:2}; 00 00",
    /* 112 */ "40; 00 ×15",
    /* 128 */ "00 ×6; 81 31 30 31 81 31 30 31 00 00",
    /* 144 */ "00 00 50 05 50 05 01 00 01 00; 00 ×6",
    /* 160 */ "80 BB 18 00 D0 07; {n:2}; {n:2}; 00 00 00 00 D8 40",
    /* 176 */ "A6 00 64 00; {f:2}; {f:2}; 00 00 00 00 D0 1B D0 1B",
    /* 192 */ "01; 00 ×9; 5A 0E 24 00 64 00",
    /* 208 */ "00 ×8; 10 27 64 00 64 00 00 00",
    /* 224 */ "00 ×6; 32 3D 32 3D 01 00; 00 ×4",
    /* 240 */ "00 ×4; 40 00 40 00 01 00; 00 ×6",
    /* 256 */ "00 00 98 12 98 12 01 00; 00 ×8",
    /* 272 */ "00 ×16",
    /* 288 */ "00 ×8",
};

// Starts at 320: the header's last row ends at 295, and the job name, 00-padded to 24 bytes, fills
// 296 to 319. The rows end at 1655, which is why the KE730 writer's P is 24·n + 1656.
const char* const kKE730Body[] = {
    /*  320 */ "00 ×9; 01; 00 ×6",
    /*  336 */ "00 00 24; 00 ×13",
    /*  352 */ "00 00 00; {PCBOriginX}; {PCBOriginY}; 00 30 00 00 00",
    /*  368 */ "00 ×1248",  // 78 zero blocks
    /* 1616 */ "00 00; {fiducial 1 X}; {fiducial 1 Y}; 06 00; {fiducial 2 X}",
    /* 1632 */ "{fiducial 2 Y}; 06 00; {fiducial 3 X}; {fiducial 3 Y}; 06 00",
    /* 1648 */ "5A 03; 00 ×6",
};

}  // namespace

// Each array converts to a span of its own length, so adding or removing a row changes what the
// writers walk without any separate count to keep in step.
std::span<const char* const> KE750HeaderRows() { return kKE750Header; }
std::span<const char* const> KE750BoardRows() { return kKE750Board; }
std::span<const char* const> KE750FiducialRows() { return kKE750Fiducials; }
std::span<const char* const> KE750FeederTrailerRows() { return kKE750FeederTrailer; }
std::span<const char* const> KE710HeaderRows() { return kKE710Header; }
std::span<const char* const> KE710BodyRows() { return kKE710Body; }
std::span<const char* const> KE730HeaderRows() { return kKE730Header; }
std::span<const char* const> KE730BodyRows() { return kKE730Body; }
