// What every fuzz target shares: one main form for the whole run, side
// files in a scratch folder of their own, a fresh board state before each
// input and empty global lists after it, so memory does not grow from one
// input to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Creates Form1 on the first call, sets back what readers fill besides the
// lists (board information, panel settings, fiducials, the board size
// boxes, the read's outcome) and points the input file (ComboBox5) at
// `input_name` inside the scratch folder; an empty file of that name is
// there, so the readers write their side files beside it.
void FuzzSetUp(const std::string& input_name = "board.PCB");

// The scratch folder (created by FuzzSetUp), with a trailing slash.
const std::string& FuzzScratchFolder();

// Empties the board, feeder and side lists and the log.
void FuzzCleanUp();

inline std::string_view AsBytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
