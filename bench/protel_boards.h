// Protel ASCII boards for the PROCESS benchmarks: a plain board of two-pad
// parts, and one long text given to the 64 owners of one number.
#pragma once

#include <cstddef>
#include <string>

#include "model/c_format.h"

// A board of `count` two-pad parts: resistors and capacitors from a few
// value series, some ICs, spread over a 2.5 m square.
inline std::string GenerateProtelBoard(int count) {
  static const char* const kResistors[] = {"10K 1% 0.25W", "4K7", "100R", "1K0 OHM", "220", "47K 5%"};
  static const char* const kCapacitors[] = {"100nF 50V X7R", "10uF16V", "4u7", "1nF", "22pF COG"};
  std::string out = "|RECORD=Board|FILENAME=bench.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n";
  out.reserve(static_cast<size_t>(count) * 420);
  for (int i = 0; i < count; ++i) {
    const int kind = i % 3;
    const char* designator = kind == 0 ? "R" : kind == 1 ? "C" : "U";
    const char* comment = kind == 0 ? kResistors[i % 6] : kind == 1 ? kCapacitors[i % 5] : "74HC00";
    const char* pattern = kind == 2 ? "SO14" : (i % 2 ? "0603" : "0805");
    const int x = 100 + (i % 300) * 320;
    const int y = 100 + (i / 300) * 300;
    out += Format("|RECORD=Component|ID=%d|LAYER=%s|X=%d|Y=%d|PATTERN=%s|HEIGHT=0|ROTATION=%d\r\n", i,
                  i % 7 ? "TOP" : "BOTTOM", x, y, pattern, (i % 4) * 90);
    for (int pad = 0; pad < 2; ++pad)
      out += Format("|RECORD=Pad|COMPONENT=%d|NAME=%d|LAYER=TOP|X=%d|Y=%d|XSIZE=60|YSIZE=80|SHAPE=RECTANGLE|HOLESIZE=0\r\n",
                    i, pad + 1, x - 40 + pad * 80, y);
    out += Format("|RECORD=Text|COMPONENT=%d|DESIGNATOR=True|TEXT=%s%d\r\n", i, designator, i + 1);
    out += Format("|RECORD=Text|COMPONENT=%d|COMMENT=True|TEXT=%s\r\n", i, comment);
  }
  return out;
}

// The plain board of about `size` bytes.
inline std::string ProtelTwinOfSize(size_t size) {
  const std::string one = GenerateProtelBoard(1);
  return GenerateProtelBoard(static_cast<int>(size / one.size()));
}

// A board of `size` bytes whose one number has 64 owners and whose last
// record is one text of the rest of the file for them all: their comment,
// or (`designator`) their designator, with a short text of the other kind.
inline std::string ProtelTextOfAllOwners(size_t size, bool designator) {
  std::string out = "|RECORD=Board|FILENAME=bench.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n";
  for (int owner = 0; owner < 64; ++owner)
    out += Format("|RECORD=Component|ID=0|LAYER=TOP|X=%d|Y=100|PATTERN=0805|HEIGHT=0|ROTATION=0\r\n", 100 + owner * 320);
  out += "|RECORD=Pad|COMPONENT=0|NAME=1|LAYER=TOP|X=60|Y=100|XSIZE=60|YSIZE=80|SHAPE=RECTANGLE|HOLESIZE=0\r\n";
  out += designator ? "|RECORD=Text|COMPONENT=0|COMMENT=True|TEXT=10K\r\n"
                    : "|RECORD=Text|COMPONENT=0|DESIGNATOR=True|TEXT=R1\r\n";
  const std::string head = designator ? "|RECORD=Text|COMPONENT=0|DESIGNATOR=True|TEXT="
                                      : "|RECORD=Text|COMPONENT=0|COMMENT=True|TEXT=";
  const size_t taken = out.size() + head.size() + 2;
  return out + head + std::string(size > taken ? size - taken : 1, designator ? 'D' : 'C') + "\r\n";
}

inline std::string ProtelDesignatorShape(size_t size) { return ProtelTextOfAllOwners(size, true); }
inline std::string ProtelCommentShape(size_t size) { return ProtelTextOfAllOwners(size, false); }
