#include "machines/fuji/fuji_mcs2.h"

#include <cstdint>
#include <span>
#include <string>

#include "app/form1.h"
#include "machines/fuji/fuji_texts.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

// Positions in hundredths of a millimetre, turns in sixtieths of a degree.
constexpr double kHundredths = 100.0;
constexpr double kSixtieths = 60.0;

// Every section below is its title, a rule line, its column line, a second
// rule line and its rows; the rules are "*" and hyphens, of the lengths the
// machine's own files show.
struct Mcs2Section {
  const char* title;
  int rule_above;
  const char* columns;
  int rule_below;
  std::span<const char* const> rows;
};

constexpr const char* kProgInformationRows[] = {
    "( Block_max * )",
    "( Sequence_max * )",
    "( Device_max * )",
    "( Working_time * )",
};
constexpr const char* kProductionModeRows[] = {
    "( Pass_sw 0 )",
    "( Production_quantity 0 )",
};
constexpr const char* kMachineDataRows[] = {
    "( Run/stop 0 )",
    "( Backup_plate_name   )",
    "( Prog_polarity 0 )",
};
constexpr const char* kPcbDataRows[] = {
    "( PCB_x 0 )",          "( PCB_y 0 )",          "( Pin_pitch 0 )", "( PCB_thickness 159 )",
    "( XA_global_ofst 0 )", "( YA_global_ofst 0 )", "( XB 0 )",        "( YB 0 )",
};
constexpr const char* kMarkDataRows[] = {
    "( 1  *  *  * * * * )",
};

const Mcs2Section kFixedHead[] = {
    {"( Prog_information", 25, "( attr value )", 25, kProgInformationRows},
    {"( Production_mode", 30, "( attr value )", 30, kProductionModeRows},
    {"( Machine_data", 59, "( attr value )", 59, kMachineDataRows},
    {"( PCB_data", 26, "( attr value )", 26, kPcbDataRows},
    {"( Mark_data", 120,
     "( Mark_# Mark_type Pattern_# Mark_brightness Threshold Working_mode Scanning_area Size_a Size_b Size_c Size_x "
     "Size_y  )",
     120, kMarkDataRows},
};

const Mcs2Section kDeviceData = {
    "( Device_data", 8,
    "( Device_# Next_device Pickup_offset_x Pickup_offset_y Pickup_offset_q Pickup_offset_z Part_data_name "
    "Device_comment Quantity Nozzle_size_CP5 TPU_magazine_no Original_device TPU_unit_no  )",
    188, {}};
const Mcs2Section kMultiBlockData = {"( Multi_block_data", 40, "( Block_# Offset_x Offset_y Offset_q  )", 40, {}};
const Mcs2Section kSequenceData = {
    "( Sequence_data", 268,
    "( Sequence_# Block_# Working_mode Device_# X Y Q Main_mark_# Sub_mark_# Sequence_comment Sequence_skip "
    "Device_skip Block_skip End_mark Holder_# Carrying_mode Id_code MN Pallet_# Reflow_pass Terminate_seq Reflow_temp "
    "Reflow_time Cleaning_seq U U2  )",
    268, {}};

void WriteRule(OutputFile& out, int length) {
  out.Write("*");
  out.Write(std::string(static_cast<size_t>(length - 1), '-'));
  out.Write("\n");
}

// The title, rules, column line and fixed rows; the caller closes it.
void WriteSectionHead(OutputFile& out, const Mcs2Section& section) {
  out.Write(section.title);
  out.Write("\n");
  WriteRule(out, section.rule_above);
  out.Write(section.columns);
  out.Write("\n");
  WriteRule(out, section.rule_below);
  WriteFixedLines(out, section.rows);
}

void WriteDeviceSection(OutputFile& out, WriterRun& run) {
  WriteSectionHead(out, kDeviceData);
  // Texts stand between double quotes, which the format cannot escape.
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    std::string comment = first.Comment;
    SpacesToUnderscores(comment);
    // Devices count from 0: the feeder number less one.
    const long long device = static_cast<long long>(feeder.FeederID) - 1;
    WriteLoggedLine(out, FastFormat("( %lld 0 0 0 0 0 \"%s\" \"%s\" 0 0 0 0 0 )", device,
                                    FujiQuoted(run, first.Pattern, first.Designator).c_str(),
                                    FujiQuoted(run, comment, first.Designator).c_str()));
  }
  out.Write(")\n");
}

// A sequence row after its Q column: the main and sub mark numbers, the
// comment, the four skip texts, the holder, ten zeros up to U, and U2.
std::string SequenceRowEnd(const std::string& comment) {
  return " 0 0 \"" + comment + "\" \"\" \"\" \"\" \"\" 4 0 0 0 0 0 0 0 0 0 0 \"\" )";
}

// Fiducial and bad-mark rows: the device column repeats the sequence number.
std::string MarkRow(WriterRun& run, int sequence, const char* mode, float x, float y, const char* comment) {
  return FastFormat("( %i 1 \"%s\" %3i %5i %5i 0", sequence, mode, sequence, run.NearestUnits(x, kHundredths),
                    run.NearestUnits(y, kHundredths)) +
         SequenceRowEnd(comment);
}

void WriteSequenceSection(OutputFile& out, WriterRun& run) {
  WriteSectionHead(out, kSequenceData);
  // A running number: the component's ID is its feeder's number after
  // feeder generation, which gave every part of a feeder one number.
  int sequence = 0;
  for (const T_Component* c : run.Placed()) {
    const long long device = static_cast<long long>(c->Feeder->FeederID) - 1;
    WriteLoggedLine(out, FastFormat("( %i 1 \"D\" %lld %i %i %i", ++sequence, device,
                                    run.NearestUnits(c->MidX, kHundredths), run.NearestUnits(c->MidY, kHundredths),
                                    run.NearestUnits(c->Rotation, kSixtieths)) +
                             SequenceRowEnd(FujiQuoted(run, c->Designator, c->Designator)));
  }
  out.Write(MarkRow(run, sequence + 1, "F", Fiducial1X, Fiducial1Y, "FID"));
  out.Write("\n");
  out.Write(MarkRow(run, sequence + 2, "F", Fiducial2X, Fiducial2Y, "FID"));
  out.Write("\n");
  // The bad mark as the panel block loaded it; the row closes the section
  // on its own line.
  out.Write(MarkRow(run, sequence + 3, "B", PanelSettings.BadMarkX2, PanelSettings.BadMarkY2, "BAD"));
  out.Write(")\n");
}

}  // namespace

void WriteFujiMCS2(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Fuji MCS2 file...");
  SplitInputPath();
  WriterRun run;
  out.Write("( DATA\n");
  for (const Mcs2Section& section : kFixedHead) {
    WriteSectionHead(out, section);
    out.Write(")\n");
  }
  WriteDeviceSection(out, run);
  WriteSectionHead(out, kMultiBlockData);
  WriteFujiMCS2PanelBlock(PanelBlock, out);
  out.Write(")\n");
  WriteSequenceSection(out, run);
  out.Write(")\n");
  CloseWriterFile(out, path);
}
