/*
 * Turns the maker and model chosen in the form into the writers that produce that machine's
 * program, then writes the Protel PIK list. Each table row pairs a maker number and a model number
 * with the model's list text, what the row outputs, up to two writer steps run in order, and
 * whether its program goes to Edit2's file. WriteMachineProgram finds the row for the two combo
 * indices, runs its steps inside one WriterCall, and then writes the PIK list unless that would
 * overwrite the program just written. The maker names and the table are exposed as spans.
 */
#include "outputs/dispatcher.h"

#include <array>

#include "app/form1.h"
#include "machines/access/access_writer.h"
#include "machines/writer_frame.h"
#include "machines/aps/aps_writer.h"
#include "machines/charmhigh/charmhigh_writers.h"
#include "machines/essemtec/essemtec_writer.h"
#include "machines/europlacer/europlacer_writer.h"
#include "machines/fabmaster/fabmaster_writer.h"
#include "machines/flexprog/flexprog_writers.h"
#include "machines/fuji/fuji_mcs2.h"
#include "machines/fuji/fuji_qp_xp.h"
#include "machines/fuji/fuji_writers.h"
#include "machines/gcplace/gcplace_writer.h"
#include "machines/gencad/gencad_writer.h"
#include "machines/juki/fx3_xml_writer.h"
#include "machines/juki/juki_writers.h"
#include "machines/manncorp/manncorp_writer.h"
#include "machines/marantz/marantz_writer.h"
#include "machines/mirae/mirae_writer.h"
#include "machines/mpi/mpi_dat_writer.h"
#include "machines/mpi/mpi_sb0_writer.h"
#include "machines/mydata/mydata_writers.h"
#include "machines/panasonic/panasonic_writers.h"
#include "machines/philips/philips_writers.h"
#include "machines/quad/quad_writer.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/sanyo/sanyo_writers.h"
#include "machines/tescon/tescon_writer.h"
#include "machines/siemens/siemens_writer.h"
#include "machines/tws/tws_writer.h"
#include "machines/unicam/unicam_writer.h"
#include "machines/versatronics/versatronics_writer.h"
#include "machines/yamaha/yamaha_writers.h"
#include "machines/yestech/yestech_writer.h"
#include "machines/zevatech/zevatech_570_writer.h"
#include "machines/zevatech/zevatech_writers.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/list_outputs.h"
#include "outputs/outputs.h"
#include "platform/controls.h"

// A writer, and one that takes the model's number.
#define WRITER(function) WriterStep{#function, function, nullptr, nullptr}
// WRITER fills the plain slot and MODEL_WRITER the slot whose writer also takes a model text; both
// keep the function's name as written through #function. The text tells apart models that share
// one writer: the KE710 and KE720 rows both run WriteJukiKE710, with "710" and "720".
#define MODEL_WRITER(function, number) WriterStep{#function, nullptr, function, number}

namespace {

// One name per maker number, in the order of the table's first field: index 0 is "APS Novastar",
// 15 "Test" (the rows of the general formats), 18 "Zevatech/Juki". A new maker needs its name here
// at the index its rows use.
const char* const kMakers[] = {
    "APS Novastar", "CharmHigh", "Essemtec",  "Fuji",    "Gencad",  "Juki",    "Manncorp",
    "Mirae",        "MyData",    "NeoDen",    "Panasonic", "Philips/Assembleon", "Samsung", "Sanyo",
    "Siemens",      "Test",      "Unicam",    "Yamaha/Philips", "Zevatech/Juki",
};

// Rows in the order of the model lists; the "Samsung *.SSA" row rewrites
// the bills of materials before its program, the two Yamaha YM6021-family
// rows write the feeder file before the board file.
const MachineTableRow kMachineTable[] = {
    {0, 0, "APS Novastar *.PRG", RowOutput::Program, WRITER(WriteAPSNovastarPRG), {}},
    {1, 0, "Charmhigh CHM-T36VA DPV *.DPV", RowOutput::Program, WRITER(WriteCharmHighT36VA), {}},
    {1, 1, "Charmhigh CHM-T530P4 DPV *.DPV", RowOutput::Program, WRITER(WriteCharmHighT530P4), {}},
    {2, 0, "Essemtec *.BRD", RowOutput::Program, WRITER(WriteEssemtecBRD), {}},
    {2, 1, "Essemtec *.PIK", RowOutput::Program, WRITER(WriteEssemtecPIK), {}},
    {3, 0, "Fuji MCS2 *.DAT", RowOutput::Program, WRITER(WriteFujiMCS2), {}},
    {3, 1, "Fuji CP642 *.PGO", RowOutput::Program, WRITER(WriteFujiCP642), {}},
    {3, 2, "Fuji CP732 *.PGO", RowOutput::Program, WRITER(WriteFujiCP732), {}},
    {3, 3, "Fuji QP132 *.PGO", RowOutput::Program, WRITER(WriteFujiQP132), {}},
    {3, 4, "Fuji XP142 *.PGO", RowOutput::Program, WRITER(WriteFujiXP142), {}},
    {3, 5, "Fuji Excel *.XLS", RowOutput::Program, WRITER(WriteFujiExcel), {}},
    {4, 0, "GenCad v1.3 *.CAD", RowOutput::Program, WRITER(WriteGenCADPnP), {}},
    {5, 0, "Juki FlexProg *.CAD", RowOutput::Program, WRITER(WriteFlexProg570), {}},
    {5, 1, "Juki KJ 02 *.J12", RowOutput::Program, WRITER(WriteJukiKJ02), {}},
    {5, 2, "Juki KE710 *.G2C", RowOutput::Program, MODEL_WRITER(WriteJukiKE710, "710"), {}},
    {5, 3, "Juki KE720 *.G2G", RowOutput::Program, MODEL_WRITER(WriteJukiKE710, "720"), {}},
    {5, 4, "Juki KE730 *.G3C", RowOutput::Program, MODEL_WRITER(WriteJukiKE730, "730"), {}},
    {5, 5, "Juki KE740 *.G3G", RowOutput::Program, WRITER(WriteJukiKE740), {}},
    {5, 6, "Juki KE750 *.G3C", RowOutput::Program, MODEL_WRITER(WriteJukiKE750, "750"), {}},
    {5, 7, "Juki KE760 *.G3G", RowOutput::Program, MODEL_WRITER(WriteJukiKE750, "760"), {}},
    {5, 8, "Juki KE2010 *.E41", RowOutput::Program, MODEL_WRITER(WriteJukiKE2000, "2010"), {}},
    {5, 9, "Juki KE2020 *.E42", RowOutput::Program, MODEL_WRITER(WriteJukiKE2000, "2020"), {}},
    {5, 10, "Juki KE2030 *.E43", RowOutput::Program, MODEL_WRITER(WriteJukiKE2000, "2030"), {}},
    {5, 11, "Juki KE2040 *.E44", RowOutput::Program, MODEL_WRITER(WriteJukiKE2040, "2040"), {}},
    {5, 12, "Juki KE2050 *.E45", RowOutput::Program, MODEL_WRITER(WriteJukiKE2000, "2050"), {}},
    {5, 13, "Juki KE2060 *.E46", RowOutput::Program, MODEL_WRITER(WriteJukiKE2000, "2060"), {}},
    {5, 14, "Juki KE2070 *.E47", RowOutput::Program, MODEL_WRITER(WriteJukiKE2070, "2070"), {}},
    {5, 15, "Juki KE2080 *.E48", RowOutput::Program, MODEL_WRITER(WriteJukiKE2070, "2080"), {}},
    {5, 16, "Juki KP620 *.P5A", RowOutput::Program, WRITER(WriteJukiKP620), {}},
    {5, 17, "Juki JX100 LED *.gx8", RowOutput::Program, WRITER(WriteJukiJX100), {}},
    {5, 18, "Juki FX-1 *.E51", RowOutput::Program, WRITER(WriteJukiFX1), {}},
    {5, 19, "Juki FlexProg620 *.CAD", RowOutput::Program, WRITER(WriteFlexProg620), {}},
    {6, 0, "MannCorp SEQ *.SEQ", RowOutput::Program, WRITER(WriteMannCorpSEQ), {}},
    {7, 0, "Mirae PRG *.PRG", RowOutput::Program, WRITER(WriteMiraePRG), {}},
    {8, 0, "MyData TP 2.6.5 *.PCB", RowOutput::Program, WRITER(WriteMyDataTpSys265), {}},
    {8, 1, "MyData TP 2.7 *.BRD", RowOutput::Program, WRITER(WriteMyDataTpSys27), {}},
    {9, 0, "NeoDen TM220 *.CSV", RowOutput::Program, WRITER(WriteNeoDenTM220CSV), {}},
    {9, 1, "NeoDen TM240 *.CSV", RowOutput::Program, WRITER(WriteNeoDenTM220CSV), {}},
    {9, 2, "NeoDen TM245 *.CSV", RowOutput::Program, WRITER(WriteNeoDenTM220CSV), {}},
    {9, 3, "NeoDen 4 *.CSV", RowOutput::Program, WRITER(WriteNeoDen4CSV), {}},
    {10, 0, "Panasonic BM123 *.POS", RowOutput::Program, WRITER(WritePanasonicBM123), {}},
    {10, 1, "Panasonic BM133 *.POS", RowOutput::Program, WRITER(WritePanasonicBM133), {}},
    {10, 2, "Panasonic BM221 *.POS", RowOutput::Program, WRITER(WritePanasonicBM221), {}},
    {10, 3, "Panasonic BM231 *.POS", RowOutput::Program, WRITER(WritePanasonicBM231), {}},
    {10, 4, "Panasonic CM88 *.PRG", RowOutput::Program, WRITER(WritePanasonicCM88), {}},
    {10, 5, "Panasonic MSH2 *.POS", RowOutput::Program, WRITER(WritePanasonicMSH2), {}},
    {10, 6, "Panasonic MMCG3 *.POS", RowOutput::Program, WRITER(WritePanasonicMMCG3), {}},
    {10, 7, "Panasonic MSR *.POS", RowOutput::Program, WRITER(WritePanasonicMSR), {}},
    {10, 8, "Panasonic MV2C *.POS", RowOutput::Program, WRITER(WritePanasonicMV2C), {}},
    {10, 9, "Panasonic MV2F *.POS", RowOutput::Program, WRITER(WritePanasonicMV2F), {}},
    {10, 10, "Panasonic MV2V *.POS", RowOutput::Program, WRITER(WritePanasonicMV2V), {}},
    {10, 11, "Panasonic RH6 *.POS", RowOutput::Nothing, {}, {}},
    {10, 12, "Panasonic CM402 *.POS", RowOutput::Program, WRITER(WritePanasonicCM402), {}},
    {11, 0, "Philips ACM *.ASP", RowOutput::Program, WRITER(WritePhilipsACM), {}},
    {11, 1, "Philips FCM *.ASP", RowOutput::Program, WRITER(WritePhilipsFCM), {}},
    {11, 2, "Philips FTIP v2 *.FTP", RowOutput::Program, WRITER(WritePhilipsFTIP), {}},
    {11, 3, "Philips Cad2Cad *.CAD", RowOutput::Program, WRITER(WritePhilipsCadToCad), {}},
    {12, 0, "Samsung CP40 *.PCB", RowOutput::Program, WRITER(WriteSamsungCP40), {}},
    {12, 1, "Samsung CP45 *.PCB", RowOutput::Program, WRITER(WriteSamsungCP45), {}},
    {12, 2, "Samsung *.SSA", RowOutput::Program, WRITER(WriteBOMFiles), WRITER(WriteSamsungSSA)},
    {12, 3, "Samsung SM321 *.PCB", RowOutput::Program, WRITER(WriteSamsungSM321), {}},
    {12, 4, "Samsung SM421 *.XML", RowOutput::Program, WRITER(WriteSamsungSM421XML), {}},
    {12, 5, "Samsung SM471 *.PCB", RowOutput::Program, WRITER(WriteSamsungSM471), {}},
    {12, 6, "Samsung SM481 *.PCB", RowOutput::Program, WRITER(WriteSamsungSM471), {}},
    {12, 7, "Samsung SM482 *.PCB", RowOutput::Program, WRITER(WriteSamsungSM471), {}},
    {13, 0, "Sanyo TCM3000Z *.NCZ", RowOutput::Program, WRITER(WriteSanyoTCM3000Z), {}},
    {13, 1, "Sanyo TCM3500Z *.NCZ", RowOutput::Program, WRITER(WriteSanyoTCM3500Z), {}},
    {13, 2, "Sanyo HSP4797 *.pca", RowOutput::Program, WRITER(WriteSanyoHSP4797), {}},
    {14, 0, "Siemens Siplace *.NC", RowOutput::Program, WRITER(WriteSiemensSiplaceNC), {}},
    {15, 0, "Access ADO SQL", RowOutput::Program, WRITER(WriteAccessSQL), {}},
    {15, 1, "Excel PCB CSV *.CSV", RowOutput::Program, WRITER(WritePCBCSV), {}},
    {15, 2, "GCPlace *.CAD", RowOutput::Program, WRITER(WriteGCPlaceCAD), {}, false},
    {15, 3, "MPI CSV *.sb0", RowOutput::Program, WRITER(WriteMPISB0), {}},
    {15, 4, "MPI *.DAT", RowOutput::Program, WRITER(WriteMPIDAT), {}},
    {15, 5, "Charmhigh CHM-T36VA DPV *.DPV", RowOutput::Program, WRITER(WriteCharmHighT36VA), {}},
    {15, 6, "Vaskine CSV *.CSV", RowOutput::Program, WRITER(WriteVaskineCSV), {}},
    {15, 7, "EAGLE 6.1 XML *.TST", RowOutput::PikOnly, {}, {}},
    {15, 8, "Europlacer ASCII *.dp", RowOutput::Program, WRITER(WriteEuroplacerASCII), {}},
    {15, 9, "Fabmaster FATF *.FAB", RowOutput::Program, WRITER(WriteFabmasterFATF), {}},
    {15, 10, "Juki XML *.x01", RowOutput::Program, WRITER(WriteJukiXML), {}},
    {15, 11, "Marantz 22XXDL-350 NCD *.NCD", RowOutput::Program, WRITER(WriteMarantzNCD), {}},
    {15, 12, "Quad AutoProgram *.PRN", RowOutput::Program, WRITER(WriteQuadAutoProgram), {}},
    {15, 13, "Quad IVc *.DAT", RowOutput::Program, WRITER(WriteQuadIVc), {}},
    {15, 14, "Tellmarsh CSV *.CSV", RowOutput::Program, WRITER(WriteTellmarshCSV), {}},
    {15, 15, "Tescon 501 *.DAT", RowOutput::Program, WRITER(WriteTescon501), {}, false},
    {15, 16, "TWS Quadra *.QPF", RowOutput::Program, WRITER(WriteTWSQuadra), {}},
    {15, 17, "Universal HSP4785 *.pca", RowOutput::Program, WRITER(WriteUniversalHSP4785), {}},
    {15, 18, "Versatronics TFR *.TFR", RowOutput::Program, WRITER(WriteVersatronicsTFR), {}},
    {15, 19, "VisualPlace PCB CSV *.CSV", RowOutput::Program, WRITER(WriteVisualPlaceCSV), {}},
    {15, 20, "NeoDen TM220A CSV *.CSV", RowOutput::Program, WRITER(WriteNeoDenTM220CSV), {}},
    {15, 21, "YesTech AOI YTV-2080 *.CSV", RowOutput::Program, WRITER(WriteYesTechCSV), {}},
    {15, 22, "Test *.TST", RowOutput::Program, WRITER(WriteTestDump), {}, false},
    {15, 23, "Excel PCB XLS *.XLS", RowOutput::Program, WRITER(WritePCBXLS), {}},
    {16, 0, "UNICAM *.txt", RowOutput::Program, WRITER(WriteUnicam), {}},
    {17, 0, "Yamaha YM6021 *.BRD", RowOutput::Program, WRITER(WriteYamahaYM6021FDR), WRITER(WriteYamahaYM6021BRD)},
    {17, 1, "Yamaha YM60 series *.BRD", RowOutput::Program, WRITER(WriteYamahaYM6021FDR), WRITER(WriteYamahaYM60UFOS)},
    {17, 2, "Yamaha YM84 series *.BRD", RowOutput::Program, WRITER(WriteYamahaYM84UFOS), {}},
    {17, 3, "Yamaha YV < ver 1.22 *.txt", RowOutput::Program, WRITER(WriteYamahaVIOS122), {}},
    {17, 4, "Yamaha YV > ver 1.23 *.txt", RowOutput::Program, WRITER(WriteYamahaVIOS123), {}},
    {17, 5, "Yamaha YP/YG series *.ygx", RowOutput::Program, WRITER(WriteYamahaVGOS), {}},
    {18, 0, "Zevatech 570 *.P5A", RowOutput::Program, WRITER(WriteZevatech570), {}},
    {18, 1, "Zevatech 560 *.P3B", RowOutput::Program, WRITER(WriteZevatechPM560), {}},
    {18, 2, "Zevatech 470 *.PRO", RowOutput::Program, WRITER(WriteZevatech470), {}},
    {18, 3, "Zevatech HLC *.G2H", RowOutput::Program, WRITER(WriteZevatechHLC), {}},
    {18, 4, "Zevatech ASM800*.@#%", RowOutput::Program, WRITER(WriteZevatechASM800), {}},
    {18, 5, "Zevatech ASM810*.@#%", RowOutput::Program, WRITER(WriteZevatechASM810), {}},
    {18, 6, "FlexProg PRO *.CAD", RowOutput::Program, WRITER(WriteFlexProg470), {}},
    {18, 7, "FlexProg PRO *.PNP", RowOutput::Program, WRITER(WriteFlexProgPNP), {}},
    {18, 8, "FlexProg PM-560 *.CAD", RowOutput::Program, WRITER(WriteFlexProg560), {}},
    {18, 9, "FlexProg ASM800*.CAD", RowOutput::Program, WRITER(WriteFlexProg800), {}},
};

// A step may fill either slot; one with both filled would run both, the plain one first, and one
// with neither does nothing.
void RunStep(const WriterStep& step, TStringGrid* grid) {
  if (step.run) step.run(grid);
  // The model text comes from the row, so "2010" reaches WriteJukiKE2000 from the KE2010 row while
  // the KE2020, KE2030, KE2050 and KE2060 rows pass their own numbers to the same writer.
  if (step.run_with_model) step.run_with_model(grid, step.model_number);
}

// The Protel list goes to Edit4; when that is the file the machine program
// was just written to, writing it would destroy the program.
bool PikWouldReplaceProgram(const MachineTableRow& row) {
  // A row marked as not writing Edit2's file (GCPlace, Tescon 501 and Test pass false) never holds
  // the PIK list back.
  if (!row.writes_edit2) return false;
  const std::string& program = Form1->Edit2->Text();
  const std::string& pik = Form1->Edit4->Text();
  // Equal texts settle it at once; names that differ as text are left to IsSameFile.
  return program == pik || IsSameFile(program, pik);
}

}  // namespace

// Both spans view static arrays, so they stay valid for the program's whole run.
std::span<const MachineTableRow> MachineTable() { return kMachineTable; }
// Indexed by maker number, the first argument FindMachineRow takes.
std::span<const char* const> MakerNames() { return kMakers; }

// A linear search returning the first row with both numbers; each pair occurs once in the table,
// though one writer may stand in several rows (WriteCharmHighT36VA under makers 1 and 15,
// WriteNeoDenTM220CSV under four models). Indices that match no row, as when no maker or model is
// chosen yet, give nullptr.
const MachineTableRow* FindMachineRow(int maker, int model) {
  for (const auto& row : kMachineTable)
    if (row.maker == maker && row.model == model) return &row;
  return nullptr;
}

// Runs the chosen row's writers in order and then the PIK list; of the early returns, only the one
// for a missing row still writes the list.
void WriteMachineProgram(TStringGrid* grid) {
  TForm1& form = *Form1;
  SplitInputPath();
  // Each writer starts from an empty save-dialog filter.
  form.SaveDialog1->Filter.clear();
  // The row's writers and its PIK list are one call: a file of the row
  // that cannot be opened is reported with every file the row has written
  // before it (the Yamaha feeder file, the SSA row's bills of materials).
  WriterCall call;

  // ComboBox3 holds the maker, ComboBox4 the model; their indices are the table's first two
  // fields.
  const MachineTableRow* row = FindMachineRow(form.ComboBox3->ItemIndex(), form.ComboBox4->ItemIndex());
  if (!row) {
    // The PIK list needs no machine: a first run before any machine is
    // chosen still gets it.
    LogLine("no machine program written: no maker and model chosen");
    WriteProtelPIK();
    return;
  }
  // A row with no writer (Panasonic RH6) returns before the PIK list too, unlike a missing row:
  // nothing at all is written for it.
  if (row->output == RowOutput::Nothing) {
    LogLine(std::string("no machine program written: there is no writer for ") + row->model_item);
    return;
  }
  // Only the last step writes the program file; an earlier one (bills of
  // materials, Yamaha feeder file) prepares it.
  bool program_written = false;
  // The first step runs before the second, so the SSA row's bills of materials and the Yamaha
  // feeder file are in place when the program writer runs. A PikOnly row (EAGLE 6.1 XML) fills
  // neither step, so no writer runs for it.
  for (const WriterStep* step : {&row->first, &row->second}) {
    if (!step->Present()) continue;
    RunStep(*step, grid);
    // Each returned step is marked on the call before the next one starts.
    call.WriterReturned();
    // Set by any step that ran, the preparing first step included; it gates the overwrite check
    // below.
    program_written = true;
  }
  // Example: a row that writes Edit2, with board.txt named in both Edit2 and Edit4, skips the PIK
  // list and logs board.txt. With no step run, or a row marked false, the list is written whatever
  // the names.
  if (program_written && PikWouldReplaceProgram(*row)) {
    // The return skips WriteProtelPIK below, so the program file stays as the writers left it.
    LogLine("PIK list not written: " + form.Edit4->Text() + " is the machine program's file");
    return;
  }
  // For the PikOnly row, whose steps hold no writer, this is the one file written.
  WriteProtelPIK();
}
