/*
 * Writes each machine format's panel section from PanelSettings. Most blocks first call
 * GetPanelSettings to reload the panel from the form, then walk the boards row by row with
 * ForEachPanelBoard, formatting one line or binary record per board. The StepRule each block
 * passes decides whether boards step by gap plus board size, by the gap alone or by the size
 * alone. Text lines go through WriteLine, which leaves the last one in work.Line, and binary
 * records go out raw through WriteRecord. The POS block reads its own fields instead of calling
 * GetPanelSettings, and the Juki table caps its board count.
 */
#include "outputs/panel_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/units.h"
#include "outputs/filler_banks.h"
#include "outputs/machine_integers.h"
#include "outputs/panel_walk.h"

namespace {

constexpr double kMicrometres = 1000.0;
constexpr double kJukiUnits = 10000.0;  // tenths of a micrometre
// The reciprocal of 25.4 mm per inch.
constexpr double kInchPerMm = 0.03937007874015748;

int32_t Micrometres(float mm) { return MmToWholeUnits(mm, kMicrometres); }
// The CP45 file keeps every length as the single-precision product, cut
// toward zero, its board table too: 5.1 mm is 5100 there, where the double
// product of the float 5.1 gives 5099.
int32_t CP45Micrometres(float mm) { return MmToWholeUnits(mm * static_cast<float>(kMicrometres), 1.0); }

// The formatted text is kept in work.Line as well as written, so a caller can read the block's
// last line afterwards.
void WriteLine(T_PanelBlock& work, OutputFile& out, std::string line) {
  work.Line = std::move(line);
  out.Write(work.Line);
}

// Writing by size passes the zero bytes that the binary records contain.
void WriteRecord(OutputFile& out, const std::string& record) { out.WriteBytes(record.data(), record.size()); }

// The board table of the Juki KE programs: a count header, one 12-byte
// record per board and empty records up to its fixed size of 100. A larger
// panel keeps its first 100 boards (rows first) and says how many are left
// out: more records would move every later section of the file away from
// where the program's header says it lies.
constexpr int kJukiBoardTableSize = 100;

void WriteJukiBoardTable(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  const long long boards = PanelBoardCount();
  const int count = static_cast<int>(std::min<long long>(boards, kJukiBoardTableSize));
  if (boards > count) {
    LogLine(Format("warning: the Juki board table holds %i boards: %lld of the panel's %lld boards are left out",
                   kJukiBoardTableSize, boards - count, boards));
  }
  // The header is three bytes: a zero byte, then the count as 16-bit little endian. A 12 x 10
  // panel gives 120 boards, so the count is 100 and the warning says 20 are left out.
  std::string header(1, '\0');
  AppendLittleEndian16(header, static_cast<uint16_t>(count));
  WriteRecord(out, header);
  // The walk stops at count, and empty records then fill the table out to its fixed size.
  ForEachPanelBoardUpTo(StepRule::GapAndSize, count, [&](const PanelBoard& b) {
    work.X = b.x;
    work.Y = b.y;
    std::string record;
    // Positions are in tenths of a micrometre; a negative value keeps its two's complement bits
    // through the unsigned cast.
    AppendLittleEndian32(record, static_cast<uint32_t>(MmToWholeUnits(b.x, kJukiUnits)));
    AppendLittleEndian32(record, static_cast<uint32_t>(MmToWholeUnits(b.y, kJukiUnits)));
    // Four constant bytes end each record, making it 12 bytes long.
    record.append({'\0', '\0', '\x07', '\0'});
    WriteRecord(out, record);
  });
  WriteEmptyBoardRecords(out, kJukiBoardTableSize - count);
}

}  // namespace

void WriteEuroplacerPanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  int number = 0;
  // Boards are numbered from 1 in walk order.
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    WriteLine(work, out,
              Format("#A BOARD%i ;%6.3f ;%6.3f ;0.000 ;0.000 ;0.000 ;0.000;\n", ++number, static_cast<double>(b.x),
                     static_cast<double>(b.y)));
  });
}

void WriteAPSNovastarPanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  ForEachPanelBoard(StepRule::GapOnly, [&](const PanelBoard& b) {
    ++work.BoardCounter;
    // The inch values are narrowed to float before printing, so the text shows the float's value
    // rather than the double product.
    const float x = static_cast<float>(b.x * kInchPerMm);
    const float y = static_cast<float>(b.y * kInchPerMm);
    // BoardCounter, reset to 0 by GetPanelSettings, both names the board (B1, B2, ...) and numbers
    // it in the same line.
    WriteLine(work, out,
              Format("101\tB%i\t%i\t0\t %-5.3f %-5.3f\n", work.BoardCounter, work.BoardCounter,
                     static_cast<double>(x), static_cast<double>(y)));
  });
}

void WriteMiraePanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  work.Rotation = 0;
  int number = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    // Numbering starts at 0 here, and the last field is always 1.
    WriteLine(work, out,
              Format("%3i %7.3f %7.3f %7.3f %i\n", number++, static_cast<double>(b.x), static_cast<double>(b.y),
                     static_cast<double>(work.Rotation), 1));
  });
}

void WriteYamahaVIOSPanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  work.Rotation = 0;
  int number = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    // Fixed widths: each position takes 7 characters with two decimals, and the circuit number is
    // left-justified in 3.
    WriteLine(work, out,
              Format("%7.2f   %7.2f   %6.2f     0.00 09000000000001000000FFFFFFFF0000 Circuit%-3i         \n",
                     static_cast<double>(b.x), static_cast<double>(b.y), static_cast<double>(work.Rotation),
                     ++number));
  });
}

// The Fuji block scales the exact position, without rounding it to float.
void WriteFujiMCS2PanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  // With GapOnly, the gap fields act as the distance between board origins.
  ForEachPanelBoard(StepRule::GapOnly, [&](const PanelBoard& b) {
    ++work.BoardCounter;
    WriteLine(work, out,
              Format("( %i %d %d 0  )\n", work.BoardCounter, MmToWholeUnits(b.exact_x, kMicrometres),
                     MmToWholeUnits(b.exact_y, kMicrometres)));
  });
}

void WritePanasonicCM402PanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  int number = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    WriteLine(work, out,
              Format("%i %-.3f %-.3f 0.000 0 1 0 0 0\n", ++number, static_cast<double>(b.x), static_cast<double>(b.y)));
  });
}

void WritePanasonicBMPanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  int number = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    // Whole micrometres, so a board at 12.5 mm, 30 mm prints OX12500OY30000.
    WriteLine(work, out, Format("N%iSR0OX%iOY%i/0\n", ++number, Micrometres(b.x), Micrometres(b.y)));
  });
}

// The POS block loads what it needs itself. It reads the board counts too,
// so every Panasonic POS writer (the MV2V one included, which never loaded
// them) gets the panel the user typed; its gaps keep their decimals.
int WritePanasonicPOSPanelBlock(T_PanelBlock& work, OutputFile& out) {
  TForm1& form = *Form1;
  T_PanelSettings& panel = PanelSettings;
  // The fields come straight from the form. BoardSizeX and BoardSizeY therefore keep whatever
  // PanelSettings last held, and the GapAndSize step uses them. work's rotation and counter are
  // not reset either.
  panel.PCBOriginX = PanelDecimal(form.Edit25->Text());
  panel.PCBOriginY = PanelDecimal(form.Edit26->Text());
  out.Write("%POFFSET\n");
  // %05i pads to five digits, so an origin of 1.5 mm prints X01500.
  out.Printf("X%05iY%05iF1;\n", Micrometres(panel.PCBOriginX), Micrometres(panel.PCBOriginY));
  out.Write("%NCDATA\n");
  panel.Board1OriginX = PanelDecimal(form.Edit15->Text());
  panel.Board1OriginY = PanelDecimal(form.Edit16->Text());
  panel.BoardIndex = 0;
  panel.GapX = PanelDecimal(form.Edit17->Text());
  panel.GapY = PanelDecimal(form.Edit19->Text());
  panel.NoBoardsX = PanelWholeNumber(form.Edit18->Text());
  panel.NoBoardsY = PanelWholeNumber(form.Edit20->Text());
  int n = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    WriteLine(work, out, Format("N%iX%iY%iW0Z1PN()C()M20T0/0;\n", ++n, Micrometres(b.x), Micrometres(b.y)));
  });
  // Two closing lines take the next N numbers: a 2 x 3 panel writes N1 to N6, then N7 and N8, and
  // returns 8.
  out.Printf("N%iX0Y0W0Z1PN()C()M100T0/0;\n", n + 1);
  out.Printf("N%iX0Y0W0Z1PN()C()M200T0/7;\n", n + 2);
  return n + 2;
}

void WriteSamsungCP45PanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  int number = 0;
  // Steps by the board size alone, without the gap.
  ForEachPanelBoard(StepRule::SizeOnly, [&](const PanelBoard& b) {
    work.X = b.x;
    work.Y = b.y;
    // Each record is four 32-bit little endian words, 16 bytes: number, x, y and zero.
    std::string record;
    AppendLittleEndian32(record, static_cast<uint32_t>(++number) & 0xFF);  // the number byte wraps after 255
    AppendLittleEndian32(record, static_cast<uint32_t>(CP45Micrometres(b.x)));
    AppendLittleEndian32(record, static_cast<uint32_t>(CP45Micrometres(b.y)));
    AppendLittleEndian32(record, 0);
    WriteRecord(out, record);
  });
}

void WriteSamsungSSAPanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  // The section header is written even when the panel has no boards.
  out.Write("[ARRAY]\n");
  int number = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    WriteLine(work, out, Format("%i %.3f %.3f 0.000 0\n", ++number, static_cast<double>(b.x), static_cast<double>(b.y)));
  });
}

void WriteSamsungSM421PanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  int number = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    out.Printf("\t\t\t\t<ARRAY ID=\"%i\">\n", ++number);
    // Only the OFFSET element goes through WriteLine, so work.Line ends as that element, not the
    // closing ARRAY tag.
    WriteLine(work, out,
              Format("\t\t\t\t\t<OFFSET X=\"%7.4f\" Y=\"%7.4f\" R=\"0.0000\" SKIP=\"FALSE\"></OFFSET>\n",
                     static_cast<double>(b.x), static_cast<double>(b.y)));
    out.Write("\t\t\t\t</ARRAY>\n");
  });
}

void WriteJukiKE750PanelBlock(T_PanelBlock& work, OutputFile& out) { WriteJukiBoardTable(work, out); }
void WriteJukiKE2000PanelBlock(T_PanelBlock& work, OutputFile& out) { WriteJukiBoardTable(work, out); }

// Gaps keep their decimals here too (they used to be cut to whole mm).
void WriteJukiXMLPanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  int number = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    // The first board also opens the outer Allocation, and each later board closes the previous
    // board's element before opening its own. Numbers start at 0.
    const char* format = number == 0
                             ? "<Allocation><Allocation num=\"%i\"><RefPos x=\"%.4f\" y=\"%.4f\"/><CircuitAngle "
                               "a=\"0.0000\"/>"
                             : "</Allocation><Allocation num=\"%i\"><RefPos x=\"%.4f\" y=\"%.4f\"/><CircuitAngle "
                               "a=\"0.0000\"/>";
    WriteLine(work, out, Format(format, number, static_cast<double>(b.x), static_cast<double>(b.y)));
    ++number;
  });
}

void WritePhilipsCadToCadPanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  // WalkedBoardCount caps the count at the same kMaxPanelBoards as the walk, and a non-positive
  // row or column count gives 0 in both. The count line therefore matches the lines that follow.
  out.Printf("%i\n", WalkedBoardCount());
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    WriteLine(work, out,
              Format("%6.4f %6.4f             0               circuit\n", static_cast<double>(b.x),
                     static_cast<double>(b.y)));
  });
}

int WritePanasonicMSRPanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  int n = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    WriteLine(work, out,
              Format("N%iX%iY%iW0V0Z1PN()C()H0M000020T000000PW0BK0GR0DP0/0\n", ++n, Micrometres(b.x),
                     Micrometres(b.y)));
  });
  // n is the last N number written, 0 for an empty panel.
  return n;
}

void WriteMyDataTpSysPanelBlock(T_PanelBlock& work, OutputFile& out) {
  GetPanelSettings(work);
  std::string program_base;
  // This runs before the P1 and P7 lines because they print PathName, which it sets from the
  // program name in Edit2.
  SplitFilePath(Form1->Edit2->Text(), program_base);
  out.Printf("P1 %s * %i\n", PathName.c_str(), WalkedBoardCount());
  out.Write("U 1\n");
  // The second bad-mark position, in whole micrometres.
  out.Printf("P6B %i %i\n", Micrometres(PanelSettings.BadMarkX2), Micrometres(PanelSettings.BadMarkY2));
  out.Printf("P7 %s\n", PathName.c_str());
  // GapOnly steps with the exact double positions, as in the Fuji block.
  ForEachPanelBoard(StepRule::GapOnly, [&](const PanelBoard& b) {
    WriteLine(work, out,
              Format("P8 %d %d %d \n", MmToWholeUnits(b.exact_x, kMicrometres), MmToWholeUnits(b.exact_y, kMicrometres),
                     0));
  });
}
