// The Samsung SM471 program (the SM481 and SM482 take the same file): a
// machine's reference job, of which only the part names and footprints of
// the feeders come from this board. The template's board name, part, 3 x 4
// array and 60-slot feeder base stay as the machine wrote them.
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "machines/samsung/program_template.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "outputs/panel_settings.h"

namespace {

// Bytes rows carry fixed text that the template emits as it stands. Each other piece marks a spot
// where Build hands over to the caller's callback, which appends the bytes for that spot: the part
// name, the footprint, the array table or the slot table.
enum class Piece { Bytes, PartName12, Footprint8, ArrayEntries, SlotEntries };

// Holds only Bytes rows, so the header is identical for every board and Build's callback has
// nothing to add.
constexpr ProgramRow<Piece> kHeader[] = {
    {Piece::Bytes, "\"CPcb\" 00 10 00*8 DE 04"},
    {Piece::Bytes, "48 E8 12 00 B8 EA 12 00 EB 36 DC 73 0D 00 00 00"},
    {Piece::Bytes, "07 00*7 01 00 00 00"},
    {Piece::Bytes, "\"CPCBHeader\" 00 00 FD 43 D3 73"},
    {Piece::Bytes, "A0 91 D7 0E 40 EA 12 00 2C 00 00 00 18 79 72 0E"},
    {Piece::Bytes, "E3 07 00*6 01 00 00 00"},
    {Piece::Bytes, "05 \"SM471\" 05 \"4.151\""},
    {Piece::Bytes, "12 \"Machine Serial No.\""},
    {Piece::Bytes, "00*37"},
    {Piece::Bytes, "01 00 0A 00*9"},
    {Piece::Bytes, "\"UPEDBProfile\" 00 78 C7 0E"},
    {Piece::Bytes, "00*4 40 67 C7 0E 00*8"},
    {Piece::Bytes, "01 00*7 3F 00 00 00 15 00 00 00"},
    {Piece::Bytes, "0B"},
};

// One per feeder.
constexpr ProgramRow<Piece> kPartRecord[] = {
    {Piece::PartName12, nullptr},
    {Piece::Bytes, "12 00*20"},
    {Piece::PartName12, nullptr},
    {Piece::PartName12, nullptr},
    {Piece::Footprint8, nullptr},
    {Piece::Bytes, "\"Internal Error\" 00*18"},
    {Piece::Bytes, "12 00 00 00"},
    {Piece::Bytes, "10 \"Chip-R2012(0805)\""},
    {Piece::Bytes, "03 00 00 00 01 00 00 00 12 00 00 00 06 00 00 00"},
    {Piece::Bytes, "06 \"CHIP_R\" 12 00 00 00 13 00 00 00"},
    {Piece::Bytes, "10 \"Chip-R2012(0805)\""},
    {Piece::Bytes, "12 00 00 00 06 00 00 00 06 \"CHIP_R\" 21"},
    {Piece::Bytes, "00 02 00 03 \"8mm\" 00*37"},
    {Piece::Bytes, "04 00 25 00 05 \"CN040\" 04 00 25 00 11 03"},
    {Piece::Bytes, "00 00 04 00 25 00 04 00 25 00 04 00 25 00 04 00"},
    {Piece::Bytes, "25 00 05 \"TN040\" 04 00 25 00 04 00 25 00"},
    {Piece::Bytes, "02 00 29 00 04 00 25 00 05 \"CN040\" 04 00"},
    {Piece::Bytes, "25 00 11 03 00 00 04 00 25 00 04 00 25 00 04 00"},
    {Piece::Bytes, "25 00 04 00 25 00 05 \"TN040\" 04 00 25 00"},
    {Piece::Bytes, "04 00 25 00 02 00 29 00 02 00 00 00 D0 07 00 00"},
    {Piece::Bytes, "E2 04 00 00 26 02 00*18"},
    {Piece::Bytes, "D0 07 00 00 E2 04 00 00 04 00 25 00 04 00 25 00"},
    {Piece::Bytes, "21 00 02 00 03 00*15"},
    {Piece::Bytes, "0F 00 00 00 0F 00*52"},
    {Piece::Bytes, "01 00 00 00 D0 07 00 00 02 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 88 13 00*22"},
    {Piece::Bytes, "0F 00 03 00 00 00 04 00*23"},
    {Piece::Bytes, "04 00*167"},
    {Piece::Bytes, "0B \"47.00[0805]\" 00*8"},
    {Piece::Bytes, "05 00 00 00 08 00*7 05 00 00 00"},
    {Piece::Bytes, "05 00*15"},
    {Piece::Bytes, "05 00 00 00 08 00*7 04 00 00 00"},
    {Piece::Bytes, "07 00*15"},
    {Piece::Bytes, "05 00 00 00 08 00*7 05 00 00 00"},
    {Piece::Bytes, "05 00*15"},
    {Piece::Bytes, "05 00 00 00 08 00*7 50 00 00 00"},
    {Piece::Bytes, "3C 00 00 00 64 00*7 50 00 00 00"},
    {Piece::Bytes, "50 00 00 00 50 00*7 01 00*7"},
    {Piece::Bytes, "07 00 00 00 07 00 00 00 07 00*15"},
    {Piece::Bytes, "07 00*7 07 00*11"},
    {Piece::Bytes, "C8 00 00 00 C8 00 00 00 19 00 00 00 2D 00 00 00"},
    {Piece::Bytes, "05 00 00 00 0A 00*7 03 00*7"},
    {Piece::Bytes, "02 00*11 07 00*7"},
    {Piece::Bytes, "07 00 00 00 07 00 00 00 07 00*15"},
    {Piece::Bytes, "07 00*7 07 00*7"},
    {Piece::Bytes, "07 00 00 00 07 00 00 00 07 00*15"},
    {Piece::Bytes, "07 00*7 07 00*7"},
    {Piece::Bytes, "07 00 00 00 07 00*11"},
    {Piece::Bytes, "07 00*51"},
    {Piece::Bytes, "0B \"47.00[0805]\" 00*8"},
    {Piece::Bytes, "04 00 00 00 04 00 00 00 04 00 00 00 04 00*7"},
    {Piece::Bytes, "14 00 00 00 14 00*7 64 00*15"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 14 00 00 00 14 00*7"},
    {Piece::Bytes, "64 00*15"},
    {Piece::Bytes, "01 00 00 00 64 00 00 00 64 00 00 00 64 00*7"},
    {Piece::Bytes, "64 00 00 00 14 00 00 00 14 00 00 00 14 00*11"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 14 00 00 00 14 00*7"},
    {Piece::Bytes, "64 00*15"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00*31"},
    {Piece::Bytes, "01 00*7 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00*31"},
    {Piece::Bytes, "01 00*7 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00*31"},
    {Piece::Bytes, "01 00*7 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "1E 00 00 00 1E 00*7 C8 00*15"},
    {Piece::Bytes, "01 00*7 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "1E 00 00 00 1E 00*7 C8 00*15"},
    {Piece::Bytes, "01 00*7 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 1E 00 00 00 1E 00*7"},
    {Piece::Bytes, "C8 00*15"},
    {Piece::Bytes, "01 00*7 01 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 00 00 01 00 00 00 01 00 00 00 01 00*31"},
    {Piece::Bytes, "01 00*7 D0 07 00 00 40 06 00 00"},
    {Piece::Bytes, "28 0A 00 00 E2 04 00 00 E8 03 00 00 DC 05 00*14"},
    {Piece::Bytes, "03 00*7 1E 00 00 00 01 00 00 00"},
    {Piece::Bytes, "0A 00 00 00 40 42 0F 00*17"},
    {Piece::Bytes, "E2 04 00 00 26 02 00*190"},
    {Piece::Bytes, "FF*4 00*20"},
    {Piece::Bytes, "12 00*7 01 00*203"},
    {Piece::Bytes, "15 00 00 00 0B"},
};

// Fixed apart from two spots. The array table follows the array preamble, and the slot table
// follows the feeder-base slot preamble; both are filled through the Append functions below.
// Neither of those depends on the board, so the trailer is the same on every run.
constexpr ProgramRow<Piece> kTrailer[] = {
    {Piece::Bytes, "\"CPcbBoard\" 00 00 00 CC ED 12 00"},
    {Piece::Bytes, "8E 9F C0 77 00*4 60 B1 86 17 00*4"},
    {Piece::Bytes, "07 00*7 01 00 00 00"},
    {Piece::Bytes, "\"made IRRIGProtoAT28\""},
    {Piece::Bytes, "00*45"},
    {Piece::Bytes, "\"made IRRIGProtoAT28\""},
    {Piece::Bytes, "00*45"},
    {Piece::Bytes, "02 00 70 17 00*6 02 00 00 00 02 00"},
    {Piece::Bytes, "00 00 01 00 00 00 01 00*7 A4 AA"},
    {Piece::Bytes, "01 00 D0 FB 01 00 E8 03 00 00 D0 84 00 00 C0 DA"},
    {Piece::Bytes, "00*6 \"CPcbArray\" 00"},
    {Piece::Bytes, "00 00 D6 E2 DB 73 E0 ED 12 00 EB 36 DC 73 0D 00"},
    {Piece::Bytes, "00 00 D6 E2 DB 73 02 00*7 01 00*5"},
    {Piece::Bytes, "02 00 0C 00 01 00 01 00 D0 84 00*6"},
    {Piece::Bytes, "\"ARRAY\" 00 72 61 79 00 00 00 D6 E2 DB 73"},
    {Piece::Bytes, "E0 ED 12 00 EB 36 DC 73 0D 00 00 00 D6 E2 DB 73"},
    {Piece::Bytes, "01 00 00 00 14 00 00 00 0C 00 00 00"},
    {Piece::ArrayEntries, nullptr},
    {Piece::Bytes, "\"CPcbMarkPosBad\" 00 00"},
    {Piece::Bytes, "D6 E2 DB 73 01 00 00 00 14 00 00 00 0C 00 00 00"},
    {Piece::Bytes, "02 00*7 01 00 00 00 01 00 01 00"},
    {Piece::Bytes, "00 00 01 00*9 80 00*5"},
    {Piece::Bytes, "05 00 05 00 00 00 48 F4 FF FF 48 F4 FF FF 70 17"},
    {Piece::Bytes, "00 00 70 17 00*4"},
    {Piece::Bytes, "\"CPcbMarkPosAccept\""},
    {Piece::Bytes, "00 00 00 14 00 00 00 0C 00 00 00 02 00 00 00 01"},
    {Piece::Bytes, "00*7 01 00*13"},
    {Piece::Bytes, "01 00 01 00 7D 00*5 07 00*5"},
    {Piece::Bytes, "48 F4 FF FF 48 F4 FF FF 70 17 00 00 70 17 00 00"},
    {Piece::Bytes, "\"CPcbMarkPosBarCode\""},
    {Piece::Bytes, "00 00 14 00 00 00 0C 00 00 00 02 00 00 00 01 00*7"},
    {Piece::Bytes, "01 00*17"},
    {Piece::Bytes, "A0 0F 00 00 A0 0F 00 00 58 02 01 00*5"},
    {Piece::Bytes, "05 00 05 00 00 00 60 F0 FF FF 60 F0 FF FF 40 1F"},
    {Piece::Bytes, "00 00 40 1F 00*42"},
    {Piece::Bytes, "\"CPcbHeightSensor\""},
    {Piece::Bytes, "00 65 00 00 14 00 00 00 0C 00 00 00 02 00 00 00"},
    {Piece::Bytes, "01 00*7 01 00*7"},
    {Piece::Bytes, "\"CPcbMarkPosModel\""},
    {Piece::Bytes, "00 65 00 00 14 00 00 00 0C 00 00 00 02 00 00 00"},
    {Piece::Bytes, "01 00*7 01 00*15"},
    {Piece::Bytes, "01 00 7D 00 00 00 07 00 05 00*5 E8 03"},
    {Piece::Bytes, "00 00 E8 03 00 00 C4 09 00 00 C4 09 00*34"},
    {Piece::Bytes, "FF*4 00*16"},
    {Piece::Bytes, "FF FF 01 00*19"},
    {Piece::Bytes, "\"CBarCodeWorkSheet\""},
    {Piece::Bytes, "00 C3 77 00*4 60 B1 86 17 00*4 01"},
    {Piece::Bytes, "00*7 02 00 00 00 02 00 00 00 01"},
    {Piece::Bytes, "00 \"CBarCodePlaceWs\""},
    {Piece::Bytes, "00 2C 00 00 00 64 E9 12 00 3C 48 DD 73 92 D2 DA"},
    {Piece::Bytes, "18 01 00*7 01 00 00 00 FF*8"},
    {Piece::Bytes, "00*4 FF FF 02 00 01 00 01 00"},
    {Piece::Bytes, "\"CBarCodePlaceWs\" 00"},
    {Piece::Bytes, "2C 00 00 00 64 E9 12 00 3C 48 DD 73 92 D2 DA 18"},
    {Piece::Bytes, "01 00*7 01 00 00 00 FF*8"},
    {Piece::Bytes, "00*4 FF FF"},
    {Piece::Bytes, "\"CBarCodePlaceCad\""},
    {Piece::Bytes, "00 00 C3 77 00*4 60 B1 86 17 00*4"},
    {Piece::Bytes, "01 00*7 01 00*35"},
    {Piece::Bytes, "FF*4 00*16"},
    {Piece::Bytes, "FF FF 01 00*19"},
    {Piece::Bytes, "\"CBarCodeWorkSheet\""},
    {Piece::Bytes, "00 C3 77 00*4 60 B1 86 17 00*4 01"},
    {Piece::Bytes, "00*7 02 00 00 00 02 00 00 00 01"},
    {Piece::Bytes, "00 \"CBarCodePlaceWs\""},
    {Piece::Bytes, "00 2C 00 00 00 64 E9 12 00 3C 48 DD 73 92 D2 DA"},
    {Piece::Bytes, "18 01 00*7 01 00 00 00 FF*8"},
    {Piece::Bytes, "00*4 FF FF 02 00 01 00 01 00"},
    {Piece::Bytes, "\"CBarCodePlaceWs\" 00"},
    {Piece::Bytes, "2C 00 00 00 64 E9 12 00 3C 48 DD 73 92 D2 DA 18"},
    {Piece::Bytes, "01 00*7 01 00 00 00 FF*8"},
    {Piece::Bytes, "00*4 FF FF"},
    {Piece::Bytes, "\"CMarkPosFid\" 00 64 E9 12 00"},
    {Piece::Bytes, "3C 48 DD 73 92 D2 DA 18 01 00*7"},
    {Piece::Bytes, "02 00*7 01 00 00 00 02 00"},
    {Piece::Bytes, "\"CMarkPos\" 00 69 64 00 64 E9 12 00"},
    {Piece::Bytes, "3C 48 DD 73 92 D2 DA 18 01 00*7"},
    {Piece::Bytes, "02 00*7 02 00 00 00 01 00 00 00"},
    {Piece::Bytes, "01 00 41 B5 01 00 D6 D0 01 00 01 00 00 00 01 00"},
    {Piece::Bytes, "00 00 01 00 FB 67 00 00 5E 10 00 00 01 00 00 00"},
    {Piece::Bytes, "\"CDeviceFeederBase\""},
    {Piece::Bytes, "00 C0 77 00*4 60 71 CA 0E 00*4 02"},
    {Piece::Bytes, "00*7 02 00*7 07"},
    {Piece::Bytes, "00 04 00*17"},
    {Piece::Bytes, "3C 00 98 3A"},
    {Piece::Bytes, "\"CFeederBaseSlot\" 00"},
    {Piece::Bytes, "0D 00 00 00 D6 E2 DB 73 0C E7 12 00 64 E4 12 00"},
    {Piece::Bytes, "01 00*7 3C 00 00 00"},
    {Piece::SlotEntries, nullptr},
    {Piece::Bytes, "\"CDeviceTape\" 00 6C 6F 74 00"},
    {Piece::Bytes, "0D 00 00 00 D6 E2 DB 73 0C E7 12 00 64 E4 12 00"},
    {Piece::Bytes, "03 00*7 32 00*11"},
    {Piece::Bytes, "01 00*9 01 00*25"},
    {Piece::Bytes, "\"CFeeder\" 00 2C 00 00 00 14 DE 12 00"},
    {Piece::Bytes, "FD 43 D3 73 84 72 C9 0E 24 E2 12 00 2C 00 00 00"},
    {Piece::Bytes, "02 00*7 01 00 00 00 01 00 01 01"},
    {Piece::Bytes, "00*16"},
    {Piece::Bytes, "\"0[0805]\" 00*61"},
    {Piece::Bytes, "01 00*9 01 00*24"},
};

// The template's twelve boards, three in X and four in Y, in micrometres.
void AppendArrayEntries(RecordBuilder& record) {
  // Entry k goes to column (k - 1) % 3 and row (k - 1) / 3, so the boards fill a row of three
  // before moving to the next row. For example, k = 5 gives X 148220 and Y 191000, and k = 12
  // gives X 262440 and Y 461000.
  constexpr int kX[] = {34000, 148220, 262440};
  // Columns are 114220 apart and rows 135000 apart, so the outer board positions span 228440 in X
  // and 405000 in Y.
  constexpr int kY[] = {56000, 191000, 326000, 461000};
  // Each entry is five little-endian 32-bit words: the 1-based board number, X, Y, a zero and a
  // one. That makes 20 bytes per entry and 240 bytes for all twelve.
  for (int k = 1; k <= 12; ++k)
    record.LittleEndian32(static_cast<uint32_t>(k))
        .LittleEndian32(kX[(k - 1) % 3])
        .LittleEndian32(kY[(k - 1) / 3])
        .LittleEndian32(0)
        .LittleEndian32(1);
}

// The feeder base's sixty slots, 15 mm apart; the first fifty are in use.
void AppendSlotEntries(RecordBuilder& record) {
  // Slots 0 to 49 get the first constant and slots 50 to 59 the second. Each then gets its
  // position as a little-endian 32-bit value of 15000 times the index, so slot 3 sits at 45000 and
  // slot 49, the last one in use, at 735000. Fill(0, 16) ends each slot.
  for (int s = 0; s < 60; ++s)
    record.Constant(s < 50 ? "21 00 02 00 21 00 02 00" : "00*8")
        .LittleEndian32(static_cast<uint32_t>(15000 * s))
        .Fill(0, 16);
}

}  // namespace

// Writes the header once, then one part record per feeder in FeederList order, then the trailer;
// only the part records vary with the board. If the file cannot be opened in binary mode, nothing
// is written.
void WriteSamsungSM471(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  AnnounceWriter("generating Samsung SM471 PCB file...");
  LogLine("It is a binary format, but some fields seem to act in a wierd way");
  LogLine("ie varying in size more like a database or an ascii format.");
  LogLine("Any user who has more information could they please contact me?");
  LogLine("warning: positions, angles and panel in the SM471 file are the template's, not this board's");
  SplitInputPath();
  GetPanelSettings(PanelBlock);
  // Being static, the three templates are built from their row tables on the first call and reused
  // by every later call.
  static const ProgramTemplate<Piece> header(kHeader), part_record(kPartRecord), trailer(kTrailer);
  RecordBuilder record;
  // The header has no placeholders, so an empty callback is enough.
  header.Build(record, [](Piece, RecordBuilder&) {});
  // Each record is written as soon as it is complete, so the file order is the build order:
  // header, part records, trailer.
  record.WriteTo(out);
  WriterRun run;
  // An empty feeder list gives a file holding only the header and the trailer.
  for (const T_Feeder& feeder : FeederList) {
    // The part name and footprint both come from the feeder's first component, so other components
    // on the same feeder never affect the record.
    const T_Component& first = run.FirstComponent(feeder);
    const std::string name = PartNameText(first);
    RecordBuilder part;
    // Build calls this for the pieces of kPartRecord in order. Only the two placeholder kinds add
    // bytes: each of the three PartName12 spots gets the same name in a field of 12, and the
    // Footprint8 spot gets the component's Pattern in a field of 8.
    part_record.Build(part, [&](Piece piece, RecordBuilder& r) {
      if (piece == Piece::PartName12) r.NulPaddedText(name, 12);
      if (piece == Piece::Footprint8) r.NulPaddedText(first.Pattern, 8);
    });
    // A fresh RecordBuilder per feeder keeps each record's bytes apart until it is written.
    part.WriteTo(out);
  }
  RecordBuilder tail;
  // Both trailer tables are constant, so the file carries the template's array and slot layout
  // rather than this board's, as the warning above tells the user.
  trailer.Build(tail, [](Piece piece, RecordBuilder& r) {
    if (piece == Piece::ArrayEntries) AppendArrayEntries(r);
    if (piece == Piece::SlotEntries) AppendSlotEntries(r);
  });
  tail.WriteTo(out);
  CloseWriterFile(out, path);
}
