// The Samsung SM321 program: an archive of a machine's reference job
// (board, array, marks, feeder bases, tapes, sticks, trays, nozzle holes),
// of which only the feeders' part names and footprints and the placements'
// designators come from this board. Every number is the template's.
#include <cstdint>
#include <string>
#include <vector>

#include "app/form1.h"
#include "machines/samsung/program_template.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_settings.h"

namespace {

// The kinds of part in the SM321 templates. ProgramTemplate treats Bytes as constant bytes and
// hands every other kind to the fill callback. FillText writes the text kinds (PartName16 to
// DesignatorNB16t) from a Texts value, the number in each name being the field width. It passes
// the table kinds (FirstSlotTable to UnsetLimits) to AppendTable, which builds them without any
// text.
enum class Piece {
  Bytes,
  PartName16,
  PartName11,
  PartName12,
  PartName14,
  Package6,
  // Written with TextOverTemplate against a 16-byte template, where PartName16 uses NulPaddedText.
  PartName16t,
  Designator16,
  DesignatorNB16t,
  FirstSlotTable,
  SecondSlotTable,
  StickPart,
  TrayPart,
  HoleTable,
  UnsetLimits,  // 153 32-bit values at their largest
};

// Written once, first in the file, with empty texts; every row is constant, so the template holds
// a single part.
constexpr ProgramRow<Piece> kHeaderBlock[] = {
    {Piece::Bytes, "\"CPcb\" 00 FF FF FF 00*8 74 F1 12 00 EC F1 12 00"},
    {Piece::Bytes, "7B 32 DC 73 0D 00 00 00 03 00*7 01 00 00 00 01 00 0A 00"},
    {Piece::Bytes, "00 00 \"UPEDBProfile\" 00 F1 12 00 00 E9 92 7C C0 01"},
    {Piece::Bytes, "93 7C FF FF FF FF BB 01 93 7C 01 00*7 3F 00 00 00 06 00"},
    {Piece::Bytes, "00 00 0B"},
};

// One per feeder.
constexpr ProgramRow<Piece> kPartRecord[] = {
    {Piece::PartName16, nullptr},
    {Piece::Bytes, "00*16"},
    {Piece::PartName11, nullptr},
    {Piece::Bytes, "00"},
    {Piece::PartName11, nullptr},
    {Piece::Bytes, "00"},
    {Piece::Package6, nullptr},
    {Piece::Bytes, "10"},
    {Piece::Bytes, "\"Chip-R2012(0805)\" 0E \"Internal Error\""},
    {Piece::Bytes, "12 00 12 00 00 00 10"},
    {Piece::Bytes, "\"Chip-R2012(0805)\" 03 00 00 00 01 00 00 00"},
    {Piece::Bytes, "12 00 00 00 06 00 00 00 06"},
    {Piece::Bytes, "\"CHIP_R\" 12 00 00 00 13 00 00 00 10"},
    {Piece::Bytes, "\"Chip-R2012(0805)\" 12 00 00 00 06 00 00 00"},
    {Piece::Bytes, "06"},
    {Piece::Bytes, "\"CHIP_R\" 21 00 02 00 03 38 6D 6D 21 00 02 00 01 00*11"},
    {Piece::Bytes, "01 00 02 00 21 00 02 00 21 00 02 00 21 00 02 00 03 53 4D 38 21 00 02 00"},
    {Piece::Bytes, "04 00 25 00 05 \"CN040\" 04 00 25 00 11 03 00 00 04 00 25 00 04 00 25 00 04 00 25 00 04 00 25"},
    {Piece::Bytes, "00 05 \"TN040\" 04 00 25 00 04 00 25 00 04 00 25 00 04 00 25 00 05"},
    {Piece::Bytes, "\"CN040\" 04 00 25 00 11 03 00 00 04 00 25 00 04 00 25 00 04 00 25 00 04 00 25"},
    {Piece::Bytes, "00 05 \"TN040\" 04 00 25 00 04 00 25 00 04 00 25 00 02 00 00 00 D0"},
    {Piece::Bytes, "07 00 00 E2 04 00 00 26 02 00*18"},
    {Piece::Bytes, "D0 07 00 00 E2 04 00 00 04 00 25 00 04 00 25 00 21 00 02 00 03 00*15"},
    {Piece::Bytes, "0F 00 00 00 0F"},
    {Piece::Bytes, "00*48"},
    {Piece::Bytes, "01 00 00 00 04"},
    {Piece::Bytes, "00*71"},
    {Piece::Bytes, "E7 00 00 00 88 13 00 00 28"},
    {Piece::Bytes, "00*87"},
    {Piece::Bytes, "0B"},
    {Piece::PartName14, nullptr},
    {Piece::Bytes, "00*5 05 00 00 00"},
    {Piece::Bytes, "08 00*7 05 00 00 00 05 00*15"},
    {Piece::Bytes, "05 00 00 00 08 00*7 04 00 00 00 07 00*15"},
    {Piece::Bytes, "05 00 00 00 08 00*7 05 00 00 00 05 00*15"},
    {Piece::Bytes, "05 00 00 00 08 00*7 50 00 00 00 3C 00 00 00 64 00*7"},
    {Piece::Bytes, "50 00 00 00 50 00 00 00 50 00 00 00 00 00 00 00 01 00*31"},
    {Piece::Bytes, "0B"},
    {Piece::PartName14, nullptr},
    {Piece::Bytes, "00*5 04 00 00 00 04 00 00 00 04 00 00 00 04 00 00 00"},
    {Piece::Bytes, "00 00 00 00 14 00 00 00 14 00*7 64 00*15"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "14 00 00 00 14 00*7 64 00*15"},
    {Piece::Bytes, "01 00 00 00 64 00 00 00 64 00 00 00 64 00*7 64 00 00 00 14 00 00 00 14 00 00 00 14"},
    {Piece::Bytes, "00*11 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "14 00 00 00 14 00*7 64 00*15"},
    {Piece::Bytes, "01 00 00 00 D0 07 00 00 40 06 00 00 28 0A 00 00 E2 04 00 00 E8 03 00 00"},
    {Piece::Bytes, "DC 05 00*14 03 00*7"},
    {Piece::Bytes, "1E 00 00 00 01 00 00 00 0A 00 00 00 40 42 0F 00*17"},
    {Piece::Bytes, "E2 04 00 00 26 02"},
    {Piece::Bytes, "00*170"},
    {Piece::Bytes, "02 00 00 00 64 00 00 00"},
    {Piece::UnsetLimits, nullptr},
    {Piece::Bytes, "06 00 00 00 0C"},
};

// Written once, between the per-feeder part records and the first tape records; FirstSlotTable is
// its only generated piece, so the board, array and mark bytes are all the template's.
constexpr ProgramRow<Piece> kBoardBlock[] = {
    {Piece::Bytes, "\"CPcbBoard\" 00 00 00 0C EE 12 00 8E 9F C0 77 00 00 00 00"},
    {Piece::Bytes, "D0 A0 BB 02 24 F2 12 00 02 00*7 01 00 00 00 \"made IRRIGProtoAT28\""},
    {Piece::Bytes, "00*45"},
    {Piece::Bytes, "\"made IRRIGProtoAT28\""},
    {Piece::Bytes, "00*45"},
    {Piece::Bytes, "02 00 40 1F 00*6 02 00 00 00 02 00 00 00 01 00 00 00 01 00*7"},
    {Piece::Bytes, "A4 AA 01 00 D0 FB 01 00 E8 03 00 00 D0 84 00 00 C0 DA 00 00"},
    {Piece::Bytes, "\"CPcbArray\" 00 00 00 66 DE DB 73 01 00*7"},
    {Piece::Bytes, "20 EE 12 00 A0 46 D3 73 01 00*7 01 00*5 0C 00"},
    {Piece::Bytes, "0C 00 01 00 01 00 D0 84 00*6 \"ARRAY\" 00 72 61 79 00"},
    {Piece::Bytes, "00 00 66 DE DB 73 01 00*7 20 EE 12 00 A0 46 D3 73 01 00"},
    {Piece::Bytes, "00 00 10 00 00 00 0C 00 00 00 01 00 00 00 D0 84 00 00 C0 DA 00*6"},
    {Piece::Bytes, "02 00 00 00 FC 42 02 00 C0 DA 00*6 03 00 00 00 28 01 04 00"},
    {Piece::Bytes, "C0 DA 00*6 04 00 00 00 D0 84 00 00 18 EA 02 00*5"},
    {Piece::Bytes, "05 00 00 00 FC 42 02 00 18 EA 02 00*5 06 00 00 00 28 01 04 00"},
    {Piece::Bytes, "18 EA 02 00*5 07 00 00 00 D0 84 00 00 70 F9 04 00*5"},
    {Piece::Bytes, "08 00 00 00 FC 42 02 00 70 F9 04 00*5 09 00 00 00 28 01 04 00"},
    {Piece::Bytes, "70 F9 04 00*5 0A 00 00 00 D0 84 00 00 C8 08 07 00*5"},
    {Piece::Bytes, "0B 00 00 00 FC 42 02 00 C8 08 07 00*5 0C 00 00 00 28 01 04 00"},
    {Piece::Bytes, "C8 08 07 00*5"},
    {Piece::Bytes, "\"CPcbMarkPosBad\" 00 00 66 DE DB 73 01 00*7"},
    {Piece::Bytes, "20 EE 12 00 02 00*7 01 00*5 01 00 00 00 01 00*9"},
    {Piece::Bytes, "80 00 00 00 07 00*7 48 F4 FF FF 48 F4 FF FF 70 17 00 00"},
    {Piece::Bytes, "70 17 00 00 00 00"},
    {Piece::Bytes, "\"CPcbMarkPosAccept\" 00*7"},
    {Piece::Bytes, "20 EE 12 00 02 00 00 00 01 00*7 01 00*15"},
    {Piece::Bytes, "01 00 7D 00 00 00 07 00*7 48 F4 FF FF 48 F4 FF FF 70 17"},
    {Piece::Bytes, "00 00 70 17 00 00"},
    {Piece::Bytes, "\"CMarkPosFid\" 00 \"PosAccept\" 00*7"},
    {Piece::Bytes, "20 EE 12 00 01 00*7 01 00 00 00 02 00"},
    {Piece::Bytes, "\"CMarkPos\" 00 69 64 00 \"PosAccept\" 00*7"},
    {Piece::Bytes, "20 EE 12 00 01 00*7 02 00 00 00 01 00 00 00 01 00 41 B5"},
    {Piece::Bytes, "01 00 D6 D0 01 00 01 00 00 00 01 00 FB 67 00 00 5E 10 00 00"},
    {Piece::Bytes, "\"CDeviceFeederBase\" 00 C0 77 00 00 00 00"},
    {Piece::Bytes, "D0 A0 BB 02 24 F2 12 00 02 00*7 02 00 00 00 01 00 00 00"},
    {Piece::Bytes, "07 00 04 00*17 3C 00 98"},
    {Piece::Bytes, "\":CFeederBaseSlot\" 00 66 DE DB 73 20 EE 12"},
    {Piece::Bytes, "00 7B 32 DC 73 0D 00 00 00 01 00*7 3C 00 00 00"},
    {Piece::FirstSlotTable, nullptr},
    {Piece::Bytes, "\"CDeviceTape\" 00 6C 6F 74 00 66 DE DB 73 20 EE 12 00"},
    {Piece::Bytes, "7B 32 DC 73 0D 00 00 00 01 00*7 32 00*11"},
    {Piece::Bytes, "01 00*9 01 00*25"},
    {Piece::Bytes, "01 00 01 01 00*12"},
};

// One per feeder.
constexpr ProgramRow<Piece> kFirstTapeRecord[] = {
    {Piece::PartName12, nullptr},
    {Piece::PartName16, nullptr},
    {Piece::Bytes, "00*24"},
    {Piece::Bytes, "01 00*9 01 00*25"},
    {Piece::Bytes, "02 00 01 01 00*11"},
};

// Written once, between the first and second tape records. It opens with the same slot-base header
// bytes as the slot part of the board block, but it gets the second slot table.
constexpr ProgramRow<Piece> kBaseBlock[] = {
    {Piece::Bytes, "\":CFeederBaseSlot\" 00 66 DE DB 73 20 EE 12"},
    {Piece::Bytes, "00 7B 32 DC 73 0D 00 00 00 01 00*7 3C 00 00 00"},
    {Piece::SecondSlotTable, nullptr},
    {Piece::Bytes, "\"CDeviceTape\" 00 6C 6F 74 00 66 DE DB 73 20 EE 12 00"},
    {Piece::Bytes, "7B 32 DC 73 0D 00 00 00 01 00*7 0D 00*11"},
    {Piece::Bytes, "01 00*9 01 00*25"},
    {Piece::Bytes, "1B 00 02 01 00*11"},
};

// One per feeder.
constexpr ProgramRow<Piece> kSecondTapeRecord[] = {
    {Piece::PartName16t, nullptr},
    {Piece::Bytes, "00*24"},
    {Piece::Bytes, "01 00*9 01 00*25"},
    {Piece::Bytes, "1C 00 02 01 00*12"},
    {Piece::Bytes, "00*4"},  // open bytes
};

// Written once, after the second tape records and before the placement records. Its generated
// pieces are the stick units, the tray units and the nozzle-hole table; the long zero runs are
// constant.
constexpr ProgramRow<Piece> kDeviceBlock[] = {
    {Piece::Bytes, "00"},
    {Piece::Bytes, "\"CDeviceStick\" 00 \"Base\" 00 C0 77 00 00 00 00"},
    {Piece::Bytes, "20 6A BC 02 10 F2 12 00 02 00*7 08 00 00 00"},
    {Piece::StickPart, nullptr},
    {Piece::Bytes, "\"CDeviceTray\" 00 00 \"Base\" 00 C0 77 00 00 00 00"},
    {Piece::Bytes, "D0 A0 BB 02 24 F2 12 00 02 00*7 04 00 00 00"},
    {Piece::TrayPart, nullptr},
    {Piece::Bytes, "\"CDeviceAnc\" 00 02 24 F2 12 00 02 00*7"},
    {Piece::Bytes, "04 00 00 00 58 EB 12 00 01 00*7 01 00*11"},
    {Piece::Bytes, "\"HOLE\" 00 00 00 00 D4 ED 12 00 61 44 D3 73 4C 63 B8 0C 28 A2 BB 02"},
    {Piece::Bytes, "D4 ED 12 00 D3 7F DC 01 01 00 00 00 08 00 00 00 25 00 00 00"},
    {Piece::HoleTable, nullptr},
    {Piece::Bytes, "\"CMarkFidBeam\" 00 F2 12 00 02 00*7"},
    {Piece::Bytes, "04 00 00 00 58 EB 12 00 02 00*7 28 00 00 00 01"},
    {Piece::Bytes, "00*2691"},
    {Piece::Bytes, "02 00*7 28 00 00 00 01 00 00 28 00 00 00 01"},
    {Piece::Bytes, "00*35"},
    {Piece::Bytes, "08 00 07 00*5 01 00*5 05 00 05 00 B0 04 00 00 B0 04"},
    {Piece::Bytes, "00*18 64 00 00 00 32 00"},
    {Piece::Bytes, "32 00 05 00 32 00 24 FA FF FF 24 FA FF FF B8 0B 00 00 B8 0B 00 00 64 00"},
    {Piece::Bytes, "04 00 04 00 58"},
    {Piece::Bytes, "00*11"},  // open bytes
    {Piece::Bytes, "\"CPcbPlace\" 00 EB 01"},
    {Piece::Bytes, "\"CMarkFidSSA_MATH\" 00 00 00 00 01 00*7"},
    {Piece::Bytes, "0A 00 00 00 01 00 01 00*7 01 00 00 00 01 00 00 00 0B 01"},
    {Piece::Bytes, "01 00 01 01 01 00 25"},
};

// One per placed component.
constexpr ProgramRow<Piece> kPlacementRecord[] = {
    {Piece::Designator16, nullptr},
    {Piece::DesignatorNB16t, nullptr},
    {Piece::Bytes, "00*16 37 63 00 00 76 83 00*6"},
    {Piece::Bytes, "90 5F 01 00 02 00 01 00*7 01 00 00 00 01 00 00 00 0B 01"},
    {Piece::Bytes, "01 00 01 01 01 00 25"},
    {Piece::Bytes, "00*5"},  // open bytes
};

// Kept as notation text and passed to RecordBuilder::Constant, so it uses the same notation as the
// rows. AppendTable writes it eight times, each copy after 46 zero bytes.
constexpr const char* kStickUnit =
    "\"CStickSlot\" 00 73 0D 00 00 00 66 DE DB 73 20 EE 12 00 7B 32 DC 73 0D 00 00 00 01 00*11 "
    "\"CFeeder\" 00 6F 74 00 73 0D 00 00 00 66 DE DB 73 20 EE 12 00 7B 32 DC 73 0D 00 00 00 01 00*11";
// Written once for each of the four trays, after the tray number byte, 35 zero bytes and a 12-byte
// constant.
constexpr const char* kTrayUnit =
    "\"CTraySlot\" 00 DC 73 0D 00 00 00 66 DE DB 73 20 EE 12 00 7B 32 DC 73 0D 00 00 00 02 00*11 "
    "\"CFeeder\" 00 74 00 DC 73 0D 00 00 00 66 DE DB 73 20 EE 12 00 7B 32 DC 73 0D 00 00 00 01 00*11";

// Sixty feeder-base slots 15 mm apart, each with the head its table gives.
template <typename Head>
void AppendSlotTable(RecordBuilder& record, Head head) {
  // Each slot is its 8-byte head, then its position 15000 * k as a little-endian 32-bit value,
  // then 16 zero bytes. For example, k = 3 gives 45000 = 0xAFC8, written C8 AF 00 00, and the
  // largest value, at k = 59, is 885000, well inside 32 bits.
  for (int k = 0; k < 60; ++k) record.Constant(head(k)).LittleEndian32(static_cast<uint32_t>(15000 * k)).Fill(0, 16);
}

// Slots 0 to 49 get the non-zero head and slots 50 to 59 get eight zero bytes.
const char* FirstSlotHead(int k) { return k < 50 ? "01 00 02 00 21 00 02 00" : "00*8"; }

const char* SecondSlotHead(int k) {
  // The ranges tested here do not overlap, so the order of the tests does not change the result.
  // Slots 26–29 and 33–38 share one head, 30 and 31 share another, and 32 has its own. Every other
  // slot of the 60 (0–25 and 39–59) gets eight zero bytes.
  if ((k >= 26 && k <= 29) || (k >= 33 && k <= 38)) return "00 00 00 00 21 00 02 00";
  if (k == 30 || k == 31) return "00 00 00 00 01 00 FF 00";
  if (k == 32) return "00 00 00 00 23 00 02 00";
  return "00*8";
}

// The nozzle changer's 37 holes: number, 01 12 00, and the hole's value.
const char* HoleValue(int k) {
  // The listed holes take fixed values, and the rules below only cover even holes from 14 upward,
  // so no listed case is also caught by them.
  switch (k) {
    case 1: return "01 00 99 00";
    case 10: return "01 00 26 00";
    case 12: return "02 00 26 00";
    case 13: return "01 00 27 00";
    case 15: case 17: return "02 00 25 00";
    case 19: case 21: return "03 00 25 00";
    default: break;
  }
  // Holes 14, 18, 22, 26, 30 and 34 get this value. Hole 10 also has k % 4 == 2, but the case
  // above has already returned for it.
  if (k >= 14 && k % 4 == 2) return "04 00 25 00";
  // Holes 16, 20, 24, 28, 32 and 36 get this value. Every hole not matched by now (2 to 9, 11, and
  // the odd holes from 23 to 37) gets FF FF FF FF.
  if (k >= 16 && k % 4 == 0) return "01 00 25 00";
  return "FF FF FF FF";
}

// Builds the generated tables. Text pieces reach it only through FillText's default branch, which
// never happens for them; any piece it has no case for writes nothing.
void AppendTable(Piece piece, RecordBuilder& record) {
  switch (piece) {
    case Piece::FirstSlotTable: AppendSlotTable(record, FirstSlotHead); break;
    case Piece::SecondSlotTable: AppendSlotTable(record, SecondSlotHead); break;
    case Piece::StickPart:
      for (int i = 0; i < 8; ++i) record.Fill(0, 46).Constant(kStickUnit);
      break;
    case Piece::TrayPart:
      for (uint32_t n = 1; n <= 4; ++n)
        record.Byte(n).Fill(0, 35).Constant("01 00 00 00 00 00 02 00 00 00 00 00").Constant(kTrayUnit);
      break;
    case Piece::HoleTable:
      // Each hole is its number as one byte, then "01 12 00", then its 4-byte value from
      // HoleValue: 8 bytes per hole and 296 bytes for all 37.
      for (uint32_t k = 1; k <= 37; ++k) record.Byte(k).Constant("01 12 00").Constant(HoleValue(static_cast<int>(k)));
      break;
    case Piece::UnsetLimits:
      // Written little-endian, so each value is the bytes FF FF FF 7F.
      for (int i = 0; i < 153; ++i) record.LittleEndian32(0x7FFFFFFF);
      break;
    default: break;
  }
}

// The texts one feeder or one placement gives.
struct Texts {
  // A feeder's Texts carries part_name and package, with designator empty; a placement's carries
  // only designator. The single blocks get an empty Texts, which holds because none of them has a
  // text piece.
  std::string part_name, package, designator;
};

// Writes one writer piece: the text kinds come from t at their fixed widths, and everything else
// goes to AppendTable.
void FillText(Piece piece, RecordBuilder& record, const Texts& t) {
  // Static, so both templates are parsed on the first call and then reused for every feeder and
  // every placement.
  static const std::string kPartNameTemplate = ConstantRow("00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00");
  static const std::string kDesignatorTemplate = ConstantRow("\"47.00[0805]\" 00*5");
  switch (piece) {
    case Piece::PartName16: record.NulPaddedText(t.part_name, 16); break;
    case Piece::PartName11: record.NulPaddedText(t.part_name, 11); break;
    case Piece::PartName12: record.NulPaddedText(t.part_name, 12); break;
    case Piece::PartName14: record.NulPaddedText(t.part_name, 14); break;
    case Piece::Package6: record.NulPaddedText(t.package, 6); break;
    case Piece::PartName16t: record.TextOverTemplate(t.part_name, kPartNameTemplate); break;
    case Piece::Designator16: record.NulPaddedText(t.designator, 16); break;
    // Unlike Designator16, this field gets the designator with its blanks removed, and it is
    // written against the 16-byte template.
    case Piece::DesignatorNB16t: record.TextOverTemplate(RemoveBlanks(t.designator), kDesignatorTemplate); break;
    default: AppendTable(piece, record); break;
  }
}

// Holds the eight parsed templates of the file; the writer keeps one static instance, so the rows
// are parsed on the first export only.
struct Sm321Template {
  ProgramTemplate<Piece> header{kHeaderBlock}, part{kPartRecord}, board{kBoardBlock}, first_tape{kFirstTapeRecord},
      base{kBaseBlock}, second_tape{kSecondTapeRecord}, device{kDeviceBlock}, placement{kPlacementRecord};
};

// Builds one record in a fresh RecordBuilder, filling each writer piece from texts, and only then
// writes it out, so each call adds exactly one whole record.
void Write(OutputFile& out, const ProgramTemplate<Piece>& block, const Texts& texts) {
  RecordBuilder record;
  block.Build(record, [&](Piece piece, RecordBuilder& r) { FillText(piece, r, texts); });
  record.WriteTo(out);
}

// Writes one record per entry, in the order the entries were collected, so the part, first tape
// and second tape records stay in the same feeder order.
void WriteFeederRecords(OutputFile& out, const ProgramTemplate<Piece>& block, const std::vector<Texts>& feeders) {
  for (const Texts& texts : feeders) Write(out, block, texts);
}

}  // namespace

// Writes the blocks in their file order: header, a part record per feeder, the board block, a
// first tape record per feeder, the base block, a second tape record per feeder, the device block,
// then a record per placement. Moving a call changes the file layout.
void WriteSamsungSM321(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  // If the file cannot be opened, the function returns before anything is announced or written.
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  AnnounceUnfinishedWriter("generating Samsung 321 PCB file...", "Writing Samsung SM321 file in Development...",
                           "generating Samsung 321 PCB file...");
  LogLine("warning: positions, angles and panel in the SM321 file are the template's, not this board's");
  SplitInputPath();
  GetPanelSettings(PanelBlock);
  // Parsed on the first export and kept for the later ones.
  static const Sm321Template program;
  WriterRun run;
  std::vector<Texts> feeders;
  // The feeder texts are collected once before any writing, since three blocks each use them. Each
  // feeder is described by its first component from the run: the part name from PartNameText and
  // the package from its Pattern.
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    feeders.push_back({PartNameText(first), first.Pattern, {}});
  }
  // The single blocks take an empty Texts because they contain no text pieces.
  Write(out, program.header, {});
  WriteFeederRecords(out, program.part, feeders);
  Write(out, program.board, {});
  WriteFeederRecords(out, program.first_tape, feeders);
  Write(out, program.base, {});
  WriteFeederRecords(out, program.second_tape, feeders);
  Write(out, program.device, {});
  // One record per component that run.Placed() yields, carrying only the DesignatorText; part name
  // and package stay empty because the placement template does not use them.
  for (const T_Component* c : run.Placed()) Write(out, program.placement, {{}, {}, DesignatorText(*c, true)});
  // Closes the file opened at the start, under the same path.
  CloseWriterFile(out, path);
}
