// The header dump three Juki writers leave beside the input: twelve entries
// of a program's header, as text lines in BasePath + ".TST" and as raw
// bytes in BasePath + ".PIG".
#pragma once

#include <array>
#include <cstdint>

// Entry i (1 to 12) is four bytes: i, then the value's three low bytes,
// least significant first; entries 2 and 3 keep only two bytes and end in
// 00. ".TST" gets "%02X %02X %02X %02X " and a line end per entry. ".PIG"
// is opened binary, so it always holds the 48 bytes: the old text-mode
// stream put a 0D before every byte 0A of a value, which made the file's
// length depend on the numbers in it. The ".PIG" path is logged. False when
// either file cannot be opened (logged, with the program being written
// named among the files written); the other file is dumped all the same.
bool WriteHeaderDump(const std::array<uint32_t, 12>& values);

// The four bytes of one entry.
std::array<uint8_t, 4> HeaderDumpEntry(int number, uint32_t value);
