// Every reader whose format marks its end, or the end of its sections and
// records, on its fixtures cut short: at every record boundary of a small
// fixture, at a sample of those of a large one, and inside records.
#include "cut_inputs.h"

#include <gtest/gtest.h>

#include "model/globals.h"
#include "readers/read_outcome.h"
#include "readers/scan_pcad/pcad_read.h"

namespace {

// A GenCAD file has no end mark: cut after a section's end keyword (and
// the blank lines after it) it is a shorter good file, and so it is when
// cut inside the line after them, which stands outside every section (an
// unexpected line). "$ENDBOA" ends no section, but "$ENDPADS", cut out of
// "$ENDPADSTACKS", is a whole end keyword, which ends any section. Cut
// after its components and before the line "$DEVICES" has ended, while its
// components name devices, a file is cut, whatever follows its
// "$ENDCOMPONENTS".
bool AfterGenCADSection(std::string_view cut) {
  const size_t line_end = cut.rfind('\n');
  std::string_view cut_line = cut.substr(line_end == std::string_view::npos ? 0 : line_end + 1);
  while (cut_line.ends_with('\t') || cut_line.ends_with(' ') || cut_line.ends_with('\r')) cut_line.remove_suffix(1);
  if (cut_line == "$ENDPADS") return true;
  const std::string_view whole = cut;
  cut = line_end == std::string_view::npos ? std::string_view() : cut.substr(0, line_end + 1);
  while (!cut.empty() && (cut.back() == '\n' || cut.back() == '\r' || cut.back() == ' ' || cut.back() == '\t'))
    cut.remove_suffix(1);
  const size_t line_start = cut.rfind('\n') == std::string_view::npos ? 0 : cut.rfind('\n') + 1;
  const std::string_view last = cut.substr(line_start);
  const bool devices_line_ended = whole.find("\n$DEVICES") < line_end;
  if (last.starts_with("$ENDCOMPONENTS") && !devices_line_ended && whole.find("\nDEVICE ") != std::string_view::npos)
    return false;
  return last.starts_with("$END");
}

// A P-CAD file is a row of bracketed blocks (header, library, netlist,
// design) with no end mark: cut where all its brackets are closed, it is a
// shorter good file. Its texts write a quote as \", or, from other writers,
// leave a backslash as it is.
bool BetweenPcadBlocks(std::string_view cut) {
  bool open = false;
  pcad::PcadQuoteEscapes(cut, open);
  return !open;
}

// OrCAD MIN records end with "))" and sections with a ")" line; the
// brackets do not balance, so a cut after a ")" line that closes a section
// cannot be told from a shorter good file.
bool AfterOrcadSection(std::string_view cut) {
  while (!cut.empty() && (cut.back() == '\n' || cut.back() == '\r' || cut.back() == ' ')) cut.remove_suffix(1);
  return cut.ends_with("\n)");
}

struct CutCase {
  const char* reader;
  CutFixture fixture;
};

const CutCase kCutCases[] = {
    {"KiCad board", {.data_file = "kicad/LNA915.kicad_pcb", .saved_as = "board.kicad_pcb", .max_cuts = 80}},
    {"KiCad legacy board", {.data_file = "kicad/legacy/hand_board.brd", .saved_as = "board.brd", .max_cuts = 0}},
    {"GenCAD",
     {.data_file = "gencad/toorcamp2018badge.cad",
      .saved_as = "board.cad",
      .max_cuts = 80,
      .shorter_good_file = AfterGenCADSection}},
    {"P-CAD",
     {.data_file = "pcad/demo_board.PCB",
      .saved_as = "board.PCB",
      .max_cuts = 0,
      .shorter_good_file = BetweenPcadBlocks}},
    // Texts with escaped quotes and backslashes, a flipped part, locating
    // holes; cut at every byte, inside the escapes too.
    {"P-CAD connectors",
     {.data_file = "pcad/connector_board.PCB",
      .saved_as = "board.PCB",
      .max_cuts = 0,
      .shorter_good_file = BetweenPcadBlocks,
      .byte_stride = 1}},
    {"OrCAD MIN",
     {.data_file = "orcad/six_parts.MIN",
      .saved_as = "board.MIN",
      .max_cuts = 0,
      .shorter_good_file = AfterOrcadSection}},
    {"CADSTAR archive", {.data_file = "cadstar/board.CPA", .saved_as = "board.CPA", .max_cuts = 0}},
    {"CADIF", {.data_file = "cadstar/board.PAF", .saved_as = "board.PAF", .max_cuts = 0}},
    {"Protel",
     {.data_file = "protel/example_board.PCB", .saved_as = "board.PCB", .max_cuts = 0, .inside_lines_only = true}},
    {"Protel 2", {.data_file = "protel2/board.PCB", .saved_as = "board.PCB", .max_cuts = 0}},
    {"Tango", {.data_file = "tango/two_sides.PCB", .saved_as = "board.PCB", .max_cuts = 0, .inside_lines_only = true}},
    // The PADS reader reads the outline alone: its cuts fail or place no
    // part, as the whole file.
    {"PADS", {.data_file = "pads/TMS1mmX19CarrierPADS9.5.asc", .saved_as = "board.asc", .max_cuts = 40}},
    // A cut that leaves every section whole reads every part: they all
    // stand in the first section.
    {"Altium schematic",
     {.data_file = "schematics/ASCII_04_LMS7002M_Misc.SchDoc",
      .saved_as = "sheet.SchDoc",
      .max_cuts = 60,
      .components = 19}},
    {"Pick-and-place CSV",
     {.data_file = "placement/tomu-pnp.csv", .saved_as = "list.csv", .max_cuts = 0, .inside_lines_only = true}},
    {"Protel PIK",
     {.data_file = "placement/Pick_Place_for_LimeSDR_SAW_1v0.PIK",
      .saved_as = "list.PIK",
      .max_cuts = 0,
      .inside_lines_only = true}},
    // Whole files that end otherwise than the fixtures above: without their
    // last line end, in a stray line after the last section, in CR CR LF,
    // with a closing tag that shares its line, or with several tags a line;
    // and forms of other writers.
    {"GenCAD ending in $END without a line end",
     {.data_file = "gencad/end_without_line_end.cad",
      .saved_as = "board.cad",
      .max_cuts = 0,
      .shorter_good_file = AfterGenCADSection,
      .components = 5}},
    {"Pick-and-place CSV without its last line end",
     {.data_file = "placement/tomu-pnp_no_last_line_end.csv",
      .saved_as = "list.csv",
      .max_cuts = 0,
      .inside_lines_only = true,
      .components = 10}},
    // Unquoted comments with commas: rows of more fields than the header's
    // before the last one.
    {"Pick-and-place CSV unquoted without its last line end",
     {.data_file = "placement/tomu-pnp_unquoted_no_last_line_end.csv",
      .saved_as = "list.csv",
      .max_cuts = 0,
      .inside_lines_only = true,
      .components = 10}},
    {"GenCAD with a tab before each line end",
     {.data_file = "gencad/end_without_line_end_tabs.cad",
      .saved_as = "board.cad",
      .max_cuts = 0,
      .shorter_good_file = AfterGenCADSection,
      .components = 5}},
    {"P-CAD with backslashes left as they are",
     {.data_file = "pcad/connector_board_plain_backslashes.PCB",
      .saved_as = "board.PCB",
      .max_cuts = 0,
      .shorter_good_file = BetweenPcadBlocks,
      .components = 4,
      .byte_stride = 2}},
    {"Pick-and-place CSV in CR CR LF",
     {.data_file = "placement/tomu-pnp_cr_cr_lf.csv",
      .saved_as = "list.csv",
      .max_cuts = 0,
      .inside_lines_only = true,
      .components = 10}},
    {"Protel PIK without its last line end",
     {.data_file = "placement/Pick_Place_for_LimeSDR_SAW_1v0_no_last_line_end.PIK",
      .saved_as = "list.PIK",
      .max_cuts = 0,
      .inside_lines_only = true,
      .components = 6}},
    {"Eagle XML closing tags on one line",
     {.data_file = "eagle/paratile_excerpt_closing_tags_joined.brd",
      .saved_as = "board.brd",
      .max_cuts = 0,
      .components = 9}},
    {"Eagle XML comment after the closing tag",
     {.data_file = "eagle/paratile_excerpt_comment_after_close.brd",
      .saved_as = "board.brd",
      .max_cuts = 0,
      .components = 9}},
    // Tags that do not stand one per line: rewritten with every five lines
    // joined, and with everything after "<elements>" on one line.
    {"Eagle XML lines joined",
     {.data_file = "eagle/paratile_excerpt_lines_joined.brd", .saved_as = "board.brd", .max_cuts = 0, .components = 9}},
    {"Eagle XML elements on one line",
     {.data_file = "eagle/paratile_excerpt_elements_on_one_line.brd",
      .saved_as = "board.brd",
      .max_cuts = 0,
      .components = 9}},
};

class CutInputsTest : public CutInputTest, public testing::WithParamInterface<CutCase> {};

TEST_P(CutInputsTest, EveryCutFailsItsReadOrHasEveryComponent) { ExpectEveryCutFailsOrIsWhole(GetParam().fixture); }

INSTANTIATE_TEST_SUITE_P(Readers, CutInputsTest, testing::ValuesIn(kCutCases),
                         [](const testing::TestParamInfo<CutCase>& info) { return TestNameFrom(info.param.reader); });

// A GenCAD file cut anywhere from its "$ENDCOMPONENTS" to the end of its
// "$DEVICES" line: blank lines, "$", "$D" ... "$DEVICE", each with its CR
// or without. Before, a cut inside the word "$DEVICES" logged one
// unexpected line and read every part without its value under "Success".
TEST_F(CutInputTest, GenCADCutBetweenItsComponentsAndItsDevicesFails) {
  for (const char* file : {"gencad/RP2040-PICO-PC_rev_D.cad", "gencad/bms-c1_kicad8_drill-origin.cad",
                           "gencad/fomu-pvt.cad", "gencad/toorcamp2018badge.cad", "gencad/end_without_line_end.cad",
                           "gencad/end_without_line_end_tabs.cad"}) {
    SCOPED_TRACE(file);
    const std::string whole = ReadFile(TestDataPath(file));
    const size_t from = whole.find("\n$ENDCOMPONENTS") + 1;
    const size_t devices = whole.find("\n$DEVICES", from);
    ASSERT_NE(devices, std::string::npos);
    const size_t to = whole.find('\n', devices + 1) + 1;
    for (size_t cut = from; cut <= to; ++cut) {
      const std::string bytes = whole.substr(0, cut);
      SCOPED_TRACE("cut after byte " + std::to_string(cut) + ", ending \"" + bytes.substr(bytes.rfind('\n') + 1) + "\"");
      Process(bytes, "board.cad");
      ExpectFailedAsCut(bytes);
    }
    Process(whole, "board.cad");
    EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
    EXPECT_FALSE(ComponentList.empty());
  }
}

}  // namespace
