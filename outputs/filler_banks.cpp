/*
 * Writes runs of one repeated byte, the filler of the binary machine programs, to an output file
 * or onto a record held in memory, and translates between plain feeder slot numbers and bank-named
 * slots. The slot functions look up kFeederBanks through FindFeederBank and derive bank number,
 * position or text from the row found; FeederSlotFromText reverses FeederSlotText.
 */
#include "outputs/filler_banks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/text_helpers.h"
#include "model/text_file.h"

namespace {

// The block is built once and written count times, so 3 blocks of 16 bytes go out as three writes
// of 16 bytes.
void WriteFillerBlocks(OutputFile& out, uint8_t byte, int block_size, int count) {
  if (count <= 0 || block_size <= 0) return;
  const std::string block(static_cast<size_t>(block_size), static_cast<char>(byte));
  for (int i = 0; i < count; ++i) out.WriteBytes(block.data(), block.size());
}

struct FeederBank {
  std::string_view name;
  int first_slot;
  int last_slot;
  uint8_t number;  // the machine numbers banks by name group: F, B, L, R, M
};

// B3 is the last bank on the machine but is numbered with the other B banks.
constexpr std::array<FeederBank, 11> kFeederBanks{{
    {"F1", 1, 6, 1},
    {"F2", 7, 12, 2},
    {"B1", 13, 18, 3},
    {"B2", 19, 24, 4},
    {"L1", 25, 30, 6},
    {"L2", 31, 36, 7},
    {"R1", 37, 46, 8},
    {"R2", 47, 56, 9},
    {"M1", 57, 60, 10},
    {"M2", 61, 64, 11},
    {"B3", 65, 68, 5},
}};

// Linear scan over the eleven inclusive ranges; they do not overlap, so at most one matches, and
// slot 0 or 69 gives null.
const FeederBank* FindFeederBank(int slot) {
  for (const auto& bank : kFeederBanks)
    if (slot >= bank.first_slot && slot <= bank.last_slot) return &bank;
  return nullptr;
}

}  // namespace

void WriteZeroBlocks16(OutputFile& out, int count) { WriteFillerBlocks(out, 0x00, 16, count); }
void Write7FBlocks16(OutputFile& out, int count) { WriteFillerBlocks(out, 0x7F, 16, count); }
void WriteDotBlocks16(OutputFile& out, int count) { WriteFillerBlocks(out, '.', 16, count); }
void WriteZeroBlocks12(OutputFile& out, int count) { WriteFillerBlocks(out, 0x00, 12, count); }
void WriteZeroBlock16(OutputFile& out) { WriteFillerBlocks(out, 0x00, 16, 1); }
void WriteEmptyBoardRecords(OutputFile& out, int count) { WriteFillerBlocks(out, 0x00, 12, count); }

void AppendFillerBlocks(std::string& record, uint8_t byte, int block_size, int count) {
  if (count <= 0 || block_size <= 0) return;
  // One append of block_size times count bytes, multiplied in size_t; 4 blocks of 12 add 48 bytes.
  record.append(static_cast<size_t>(block_size) * static_cast<size_t>(count), static_cast<char>(byte));
}

uint8_t FeederSlotPosition(int slot) {
  const FeederBank* bank = FindFeederBank(slot);
  // Slot 40 lies in R1 (37 to 46) and gives 3, its 0-based position.
  return bank ? static_cast<uint8_t>(slot - bank->first_slot) : 0;
}

uint8_t FeederSlotBank(int slot) {
  const FeederBank* bank = FindFeederBank(slot);
  return bank ? bank->number : 0;
}

std::string FeederSlotText(int slot) {
  const FeederBank* bank = FindFeederBank(slot);
  if (!bank) return Format("%i", slot);
  // The name is a string_view, so its length goes with %.*s; slot 40 gives "R1: 4".
  return Format("%.*s: %i", static_cast<int>(bank->name.size()), bank->name.data(), slot - bank->first_slot + 1);
}

int FeederSlotFromText(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon != std::string::npos) {
    std::string name = TrimText(text.substr(0, colon));
    name = UpperText(name);
    const long position = CAtol(text.substr(colon + 1));
    // The position must fit the bank: R1 holds 10 slots, so "R1: 11" matches no row and falls
    // through to the plain reading below.
    for (const auto& bank : kFeederBanks)
      if (bank.name == name && position >= 1 && position <= bank.last_slot - bank.first_slot + 1)
        return bank.first_slot + static_cast<int>(position) - 1;
  }
  // Clamped to int, so a number beyond int's range gives INT_MIN or INT_MAX.
  return static_cast<int>(std::clamp<long>(CAtol(text), INT_MIN, INT_MAX));
}
