// The Yamaha YV100 VIOS text program: the identification section, the
// board section with one mount record per placed part and the panel's
// circuit lines, then the feeder and mark sections. Header lines are 88
// characters; the feeder-file reader finds the feeders after "End_of_BD",
// which stands alone on its line.
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "machines/yamaha/vios_version.h"
#include "machines/yamaha/yamaha_common.h"
#include "machines/yamaha/yamaha_writers.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

// Every header line, from WriteIdentification or WriteBoard, is padded with blanks to this width.
constexpr int kLineWidth = 88;
// The 20 blanks follow the 32-character code, giving a fixed line tail.
const std::string kCodeTail(20, ' ');  // after the code of a number line

void WriteHeaderLine(OutputFile& out, const std::string& text) { out.Write(PadRight(text, kLineWidth) + "\n"); }

// Four numbers in the board section's columns, then a 32-character code.
std::string NumberLine(WriterRun& run, NumberForm form, float a, float b, float c, float d, const char* code) {
  // All four numbers use the same width and decimals. With {6, 2}, 12.5 prints as " 12.50", and
  // the separators between fields are 4, 3 and 1 blanks.
  const int w = form.width, p = form.decimals;
  return Format(" %*.*f    %*.*f   %*.*f   %*.*f %s", w, p, run.FiniteOr0(a), w, p, run.FiniteOr0(b), w, p,
                run.FiniteOr0(c), w, p, run.FiniteOr0(d), code) +
         kCodeTail;
}

// The width and decimals used by every line in the &B.BRD block.
constexpr NumberForm kBoardNumbers{6, 2};
// The code used on the mark lines of the board section; the 1.22 table's fiducial code is the same
// text.
constexpr const char* kMarkCode = "09000000000001000000FFFFFFFF0000";

// PCBNAME is padded to 80, the other header lines to 88, and End_of_ID closes the section
// unpadded.
void WriteIdentification(OutputFile& out, const ViosVersion& v, const std::string& job) {
  out.Write("PCBNAME=" + PadRight(job, 80) + "\n");
  WriteHeaderLine(out, "&I.TYPE=MCX");
  WriteHeaderLine(out, v.comment_prefix + BoardInfo.Date + " " + BoardInfo.Time);
  WriteHeaderLine(out, v.exec_line);
  WriteHeaderLine(out, v.transfer_line);
  WriteHeaderLine(out, "&I.COND=020000000100000101010101010000");
  WriteHeaderLine(out, v.nozzle_line);
  out.Write("End_of_ID\n");
}

// The feeder field counts from 0: feeder 1 is 0000, feeder 27 001A.
unsigned FeederField(const T_Component& c) { return static_cast<unsigned>(int64_t{c.Feeder->FeederID} - 1); }

// Unlike VGOS, the head cycle here runs only when CheckBox19 is checked; otherwise every part goes
// on head 1. Position width and decimals come from the version.
void WriteMountRecords(OutputFile& out, const ViosVersion& v, WriterRun& run) {
  YamahaHeadCycle heads(Form1->CheckBox19->Checked());
  const int w = v.mount_position.width, p = v.mount_position.decimals;
  ForEachPlacedComponent([&](const T_Component& c) {
    const std::string name = PadRight(
        run.BoardText(RemoveBlanks(DesignatorText(c, /*honours_extended=*/true)), c.Designator), v.mount_name_width);
    const int head = heads.Next(c.BigPad);
    // "%8.2f %8.2f%9.2f%9.2f" (1.22), without printf: it was most of the time.
    std::string record;
    AppendFixed(record, run.FiniteOr0(c.MidX), w, p);
    record += ' ';
    AppendFixed(record, run.FiniteOr0(c.MidY), w, p);
    // The third column is always zero, 9 wide, with the version's decimals.
    AppendFixed(record, 0.0, 9, p);
    AppendFixed(record, run.FiniteOr0(c.Rotation), 9, p);
    // The head prints as one hex digit. The feeder is FeederID minus 1 in at least four hex
    // digits, so FeederID 27 gives 001A.
    record += Format(" 090000FF000101000%1X00FFFFFFFF%04X ", head, FeederField(c));
    WriteLoggedLine(out, record + name + " ");
  });
}

// Writes the board section: the bad mark, the dispense/fiducial/mount headers with the mount
// records, the panel block, and then &B.BRD with its four lines.
void WriteBoard(OutputFile& out, const ViosVersion& v, WriterRun& run) {
  // Fills PanelSettings from the panel block before the bad mark is read from it.
  GetPanelSettings(PanelBlock);
  const T_PanelSettings& panel = PanelSettings;
  const std::string bad_mark = NumberLine(run, v.first_bad_mark, panel.BadMarkX, panel.BadMarkY, 0, 0, kMarkCode);
  WriteHeaderLine(out, "&B.BAD");
  out.Write(bad_mark + "\n");
  for (const char* header : {"&B.DSP", "&B.DSM", "&B.DSL", "&B.DSC", "&B.FID", "&B.MNT"}) WriteHeaderLine(out, header);
  // The bad-mark line is logged after the headers are written, just before the mount records.
  LogLine(bad_mark);
  WriteMountRecords(out, v, run);
  WriteHeaderLine(out, "&B.OPT");
  WriteHeaderLine(out, "&B.ORG");
  WriteYamahaVIOSPanelBlock(PanelBlock, out);
  WriteHeaderLine(out, "&B.BRD");
  // `panel` refers to PanelSettings itself, so reloading the origin from Edit25 and Edit26 here is
  // what the next line prints.
  PanelSettings.PCBOriginX = PanelDecimal(Form1->Edit25->Text());
  PanelSettings.PCBOriginY = PanelDecimal(Form1->Edit26->Text());
  out.Write(NumberLine(run, kBoardNumbers, panel.PCBOriginX, panel.PCBOriginY, panel.BoardSizeX, panel.BoardSizeY,
                       v.pcb_code) +
            "\n");
  out.Write(NumberLine(run, kBoardNumbers, Fiducial1X, Fiducial1Y, Fiducial2X, Fiducial2Y, v.fiducial_code) + "\n");
  out.Write(NumberLine(run, kBoardNumbers, 0, 0, 0, 0, kMarkCode) + "\n");
  // Version 1.22 repeats the bad mark in the last two columns; 1.23 writes a fixed zero line with
  // code …0002 instead.
  if (v.second_bad_mark)
    out.Write(NumberLine(run, kBoardNumbers, 0, 0, panel.BadMarkX, panel.BadMarkY, kMarkCode) + "\n");
  else
    out.Write(NumberLine(run, kBoardNumbers, 0, 0, 0, 0, "09000000000001000000FFFFFFFF0002") + "\n");
  WriteHeaderLine(out, "&B.QED");
  out.Write("End_of_BD\n");
}

// The sections must be written in this order, because the feeder-file reader looks for the feeders
// after End_of_BD.
void WriteVios(const ViosVersion& v) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter(v.progress, v.status);
  const std::string job = SplitInputPath();
  WriterRun run;
  WriteIdentification(out, v, job);
  WriteBoard(out, v, run);
  WriteViosFeederAndMarkSections(out, v, run);
  CloseWriterFile(out, path);
}

}  // namespace

void WriteYamahaVIOS122(TStringGrid*) { WriteVios(kVios122); }
void WriteYamahaVIOS123(TStringGrid*) { WriteVios(kVios123); }
