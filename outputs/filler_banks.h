// Filler blocks of the binary machine programs (empty records, reserved
// areas, separators) and the feeder banks of the bank-named machines.
#pragma once

#include <cstdint>
#include <string>

class OutputFile;

// Each writes `count` whole blocks; a count of 0 or less writes nothing.
void WriteZeroBlocks16(OutputFile& out, int count);  // 16 x 0x00 per block
void Write7FBlocks16(OutputFile& out, int count);    // 16 x 0x7F
void WriteDotBlocks16(OutputFile& out, int count);   // 16 x '.'
void WriteZeroBlocks12(OutputFile& out, int count);  // 12 x 0x00
void WriteZeroBlock16(OutputFile& out);              // one block of 16 x 0x00
// Empty 12-byte board records that complete the Juki board table.
void WriteEmptyBoardRecords(OutputFile& out, int count);

// The same blocks appended to a record built in memory.
void AppendFillerBlocks(std::string& record, uint8_t byte, int block_size, int count);

// The feeder table: slots 1 to 68 in eleven banks (F1, F2, B1, B2, L1, L2,
// R1, R2, M1, M2, B3). A slot outside the table has bank 0 and position 0,
// and its text is the plain slot number.
uint8_t FeederSlotPosition(int slot);  // 0-based position inside the bank
uint8_t FeederSlotBank(int slot);      // bank number, F1 = 1 ... M2 = 11, B3 = 5
std::string FeederSlotText(int slot);  // "R1: 4": bank name and 1-based position
// The slot a bank text names ("R1: 4" gives 40), for a feeder grid edited by
// hand; blanks around the parts and the case of the bank name do not
// matter; a bank not in the table or a position outside its bank gives 0.
// Any other text is read as a plain slot number (its leading integer, 0
// when none).
int FeederSlotFromText(const std::string& text);
