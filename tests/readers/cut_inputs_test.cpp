// Every reader whose format marks its end, or the end of its sections and
// records, on its fixtures cut short: at every record boundary of a small
// fixture, at a sample of those of a large one, and inside records.
#include "cut_inputs.h"

#include <gtest/gtest.h>

namespace {

struct CutCase {
  const char* reader;
  const char* data_file;
  const char* saved_as;
  size_t max_cuts;  // 0: every cut
  bool inside_lines_only;
};

const CutCase kCutCases[] = {
    {"KiCad board", "kicad/LNA915.kicad_pcb", "board.kicad_pcb", 80, false},
    {"KiCad legacy board", "kicad/legacy/hand_board.brd", "board.brd", 0, false},
    {"CADSTAR archive", "cadstar/board.CPA", "board.CPA", 0, false},
    {"CADIF", "cadstar/board.PAF", "board.PAF", 0, false},
    {"Protel", "protel/example_board.PCB", "board.PCB", 0, true},
    {"Protel 2", "protel2/board.PCB", "board.PCB", 0, false},
    {"Tango", "tango/two_sides.PCB", "board.PCB", 0, true},
    {"PADS", "pads/TMS1mmX19CarrierPADS9.5.asc", "board.asc", 40, false},
    {"Pick-and-place CSV", "placement/tomu-pnp.csv", "list.csv", 0, true},
    {"Protel PIK", "placement/Pick_Place_for_LimeSDR_SAW_1v0.PIK", "list.PIK", 0, true},
};

class CutInputsTest : public CutInputTest, public testing::WithParamInterface<CutCase> {};

TEST_P(CutInputsTest, EveryCutFailsItsReadOrHasEveryComponent) {
  const CutCase& c = GetParam();
  ExpectEveryCutFailsOrIsWhole({c.data_file, c.saved_as, c.max_cuts, c.inside_lines_only});
}

INSTANTIATE_TEST_SUITE_P(Readers, CutInputsTest, testing::ValuesIn(kCutCases),
                         [](const testing::TestParamInfo<CutCase>& info) { return TestNameFrom(info.param.reader); });

}  // namespace
