// Real files of every text format read as themselves whatever their line
// ends: with every line end a CR alone, and with a CR alone in place of
// some of their line ends among the others: a CR alone never joins two
// lines, so no board reads other parts and no CR-only list is refused. A
// cut of a CR-only file is seen where the same cut of the file itself is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cut_inputs.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

// A text format's real files, each read four times, in the order listed:
// every file of the format's folder in the shared test data but the
// oracles beside the boards, up to 300,000 bytes (PADS 700,000, Altium
// schematics 800,000; larger boards of the same formats would only
// lengthen the suite), in the order of their names there. The tests read
// only what the repository holds: a file already copied for other tests is
// read from there, tests/data/realfiles/ holds the others. A copy under
// another name reads the same: each form of a file is set against the file
// itself.
struct RealTextFormat {
  const char* folder;  // its folder in the shared test data, naming the test
  std::vector<const char*> files;  // under tests/data
  // Whether its files write their outputs ("Success"); a PADS file gives
  // the board outline only and stops after its reader.
  bool places_parts = true;
};

void PrintTo(const RealTextFormat& row, std::ostream* out) { *out << row.folder; }

// To add a format: a row naming its folder and its files.
const RealTextFormat kRealTextFormats[] = {
    {"kicad-pcb",
     {"kicad/ICE40-1KEVB_Rev_A.kicad_pcb", "kicad/LNA915.kicad_pcb", "kicad/TuxCon_Kitty_Rev_A.kicad_pcb",
      "kicad/bb-ch340t_RevA.kicad_pcb", "kicad/fomu-pvt.kicad_pcb", "realfiles/kicad-pcb/outline-boxes.csv",
      "kicad/paracard-template.kicad_pcb", "kicad/throwing-star.kicad_pcb", "kicad/tomu.kicad_pcb",
      "kicad/toorcamp2018badge.kicad_pcb"}},
    // The plain board is byte for byte the unlocked one.
    {"kicad-pcb-escapes",
     {"kicad/locked/tomu.unlocked.kicad_pcb", "kicad/escapes/tomu.quote-values.kicad_pcb",
      "kicad/escapes/tomu.special-references.kicad_pcb"}},
    {"kicad-pcb-locked",
     {"kicad/locked/TuxCon_Kitty_Rev_A.locked.kicad_pcb", "kicad/locked/TuxCon_Kitty_Rev_A.unlocked.kicad_pcb",
      "kicad/locked/tomu.locked.kicad_pcb", "kicad/locked/tomu.unlocked.kicad_pcb"}},
    {"kicad-legacy-brd",
     {"kicad/legacy/real/broccoli.brd", "kicad/legacy/real/endive.brd", "kicad/legacy/real/outline-boxes.csv",
      "kicad/legacy/real/pogoprog.brd"}},
    // The root sheet comes before its sub-sheets, so it is read alone, as
    // the shared folder's names (ple_subsheet*.sch) left it.
    {"eeschema-sch",
     {"kicad/eeschema/ICE40-1KEVB_Rev_A.sch", "kicad/eeschema/RP2040-PICO-PC_rev_D.sch",
      "kicad/eeschema/TuxCon_Kitty_Rev_A.sch", "kicad/eeschema/bb-ch340t_RevA.sch", "kicad/eeschema/broccoli.sch",
      "realfiles/eeschema-sch/dps_saved.sch", "kicad/eeschema/endive.sch", "kicad/eeschema/operacake.sch",
      "realfiles/eeschema-sch/paralime_Analog_Circuits.sch", "realfiles/eeschema-sch/paralime_RF_Circuits.sch",
      "kicad/eeschema/ple/ple_root.sch", "kicad/eeschema/ple/subsheet1.sch", "kicad/eeschema/ple/subsheet2.sch",
      "kicad/eeschema/ple/subsheet3.sch", "kicad/eeschema/pogoprog.sch", "kicad/eeschema/throwing-star.sch",
      "kicad/eeschema/toorcamp2018badge.sch", "kicad/eeschema/ubertooth-one.sch"}},
    {"eagle-xml",
     {"eagle/Adafruit_AHT20.brd", "eagle/Qwiic_Joystick.brd", "eagle/adafruit_rgblcdplate.brd",
      "realfiles/eagle-xml/digital-psu_7.6.0.brd", "realfiles/eagle-xml/oled_block_6.6.0.brd", "eagle/paratile.brd",
      "realfiles/eagle-xml/psas_v1-rf-frontend_6.2.brd", "realfiles/eagle-xml/scmd_7.5.0.brd"}},
    {"gencad-kicad9-export",
     {"gencad/RP2040-PICO-PC_rev_D.cad", "gencad/bms-c1_kicad8_drill-origin.cad", "gencad/fomu-pvt.cad",
      "gencad/toorcamp2018badge.cad"}},
    {"autotrax", {"autotrax/melody.pcb", "autotrax/olampki.pcb", "autotrax/rgbpi-pcb.pcb"}},
    // The smaller PADS file holds no board data.
    {"pads-ascii", {"pads/TMS1mmX19CarrierPADS9.5.asc", "pads/parallella-rf_netlist.asc"}, false},
    // KiCad's own position files among the CSV lists: not every file reads.
    {"pnp-csv",
     {"placement/fomu-pvt1-bottom-pos.csv", "realfiles/pnp-csv/fomu-pvt1-top-pos.csv",
      "realfiles/pnp-csv/icarus_CPL.csv", "realfiles/pnp-csv/smsw_cpl.csv", "realfiles/pnp-csv/tomu-bottom.pos",
      "placement/tomu-pnp.csv", "placement/tomu-top.pos", "realfiles/pnp-csv/usb-serial-kvm_PickAndPlace.csv"}},
    // Altium's reports in the PIK columns, copied under the .PIK names
    // PROCESS reads them under.
    {"altium-pickplace-txt",
     {"placement/Pick_Place_for_KVision_PCB_V1I1.PIK", "placement/Pick_Place_for_LimeSDR-USB_1v4.PIK",
      "placement/Pick_Place_for_LimeSDR_SAW_1v0.PIK"}},
    // Schematics: their parts go to the bills of materials.
    {"altium-sch-ascii",
     {"schematics/ASCII_04_LMS7002M_Misc.SchDoc", "schematics/ASCII_05_LMS7002M_RF1.SchDoc",
      "schematics/ASCII_13_USB3_0_power.SchDoc"}},
};

// The starts of the line ends (LF, or the CR of a CR LF) of a file that has
// no other CRs.
std::vector<size_t> LineEndStarts(const std::string& bytes) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') starts.push_back(i > 0 && bytes[i - 1] == '\r' ? i - 1 : i);
  return starts;
}

// The file with the line ends at `chosen` (starts from LineEndStarts) made
// a CR alone.
std::string WithCrAloneAt(const std::string& bytes, const std::vector<size_t>& chosen) {
  std::string out;
  size_t from = 0;
  for (const size_t at : chosen) {
    out.append(bytes, from, at - from);
    out += '\r';
    from = bytes.find('\n', at) + 1;
  }
  out.append(bytes, from, std::string::npos);
  return out;
}

std::string CrOnly(const std::string& bytes) { return WithCrAloneAt(bytes, LineEndStarts(bytes)); }

// Every other line end, and a sample of about forty spread evenly with the
// first and the last, made a CR alone. A line end before a blank line is
// left: a CR there would make CR CR LF (or CR LF) with the blank line's end,
// one line end.
std::vector<std::string> MixedForms(const std::string& bytes) {
  std::vector<size_t> ends;
  for (const size_t at : LineEndStarts(bytes)) {
    const size_t next = bytes.find('\n', at) + 1;
    if (next == bytes.size() || (bytes[next] != '\r' && bytes[next] != '\n')) ends.push_back(at);
  }
  std::vector<size_t> every_other, sample;
  for (size_t i = 0; i < ends.size(); i += 2) every_other.push_back(ends[i]);
  for (size_t i = 0; i < 40; ++i) sample.push_back(ends[i * ends.size() / 40]);
  sample.push_back(ends.back());
  sample.erase(std::unique(sample.begin(), sample.end()), sample.end());
  return {WithCrAloneAt(bytes, every_other), WithCrAloneAt(bytes, sample)};
}

// What a run read: its log (without the time it took), the parts it placed
// and the board outline.
struct RunOutcome {
  std::vector<std::string> log;
  std::vector<std::string> parts;
  std::vector<std::string> outline;
};

void ExpectSameOutcome(const RunOutcome& got, const RunOutcome& want) {
  EXPECT_EQ(got.log, want.log);
  EXPECT_EQ(got.parts, want.parts);
  EXPECT_EQ(got.outline, want.outline);
}

class LineEndsRealFilesTest : public CutInputTest {
 protected:
  RunOutcome Run(const std::string& bytes, const std::string& saved_as) {
    Process(bytes, saved_as);
    RunOutcome outcome;
    for (const std::string& line : LogLines())
      if (line.rfind("File reading and Output file generation took", 0) != 0) outcome.log.push_back(line);
    outcome.parts = PlacedComponents();
    auto mm = [](float value) { return static_cast<double>(value); };
    for (const T_Track& t : TrackList)
      outcome.outline.push_back(Format("%s %.4f %.4f %.4f %.4f", std::string(t.Layer).c_str(), mm(t.X1), mm(t.Y1),
                                       mm(t.X2), mm(t.Y2)));
    for (const T_Arc& a : ArcList)
      outcome.outline.push_back(
          Format("arc %s %.4f %.4f %.4f", std::string(a.Layer).c_str(), mm(a.X), mm(a.Y), mm(a.Radius)));
    return outcome;
  }
};

bool Has(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

class LineEndsRealFileFormTest : public LineEndsRealFilesTest, public testing::WithParamInterface<RealTextFormat> {};

// Each form of a file reads as the file itself: the same log line for
// line, the same parts with the same values, the same outline.
TEST_P(LineEndsRealFileFormTest, EveryFileReadsAsItself) {
  const RealTextFormat& row = GetParam();
  int successes = 0;
  for (const std::string file : row.files) {
    SCOPED_TRACE(file);
    const std::string saved_as = file.substr(file.rfind('/') + 1);
    const std::string whole = ReadFile(TestDataPath(file));
    ASSERT_FALSE(whole.empty()) << "no such file, or an empty one";
    ASSERT_EQ(whole.find_first_of('\r'), whole.find("\r\n")) << "a file with a CR alone already";
    const RunOutcome expected = Run(whole, saved_as);
    successes += Has(expected.log, "Success");

    std::vector<std::string> forms = MixedForms(whole);
    forms.insert(forms.begin(), CrOnly(whole));
    const char* const names[] = {"CR-only", "every other line end a CR alone", "a sample of line ends a CR alone"};
    for (size_t i = 0; i < forms.size(); ++i) {
      SCOPED_TRACE(names[i]);
      ExpectSameOutcome(Run(forms[i], saved_as), expected);
    }
  }
  // Files of other kinds share some rows; each format has files that read.
  EXPECT_EQ(successes > 0, row.places_parts);
}

INSTANTIATE_TEST_SUITE_P(TextFormats, LineEndsRealFileFormTest, testing::ValuesIn(kRealTextFormats),
                         [](const testing::TestParamInfo<RealTextFormat>& info) {
                           return TestNameFrom(info.param.folder);
                         });

// A cut of a CR-only file fails where the same cut of the file itself
// does, naming the same line, and reads the same parts where it does not.
// Each file ends its lines in LF alone, so both forms cut at one byte.
TEST_F(LineEndsRealFilesTest, CutsOfACrOnlyFileEndAsTheSameCutsOfTheFile) {
  const char* const files[] = {"kicad/LNA915.kicad_pcb", "gencad/toorcamp2018badge.cad", "eagle/paratile.brd",
                               "kicad/eeschema/pogoprog.sch"};
  for (const std::string file : files) {
    SCOPED_TRACE(file);
    const std::string saved_as = file.substr(file.rfind('/') + 1);
    const std::string whole = ReadFile(TestDataPath(file));
    ASSERT_FALSE(whole.empty()) << "no such file, or an empty one";
    ASSERT_EQ(whole.find('\r'), std::string::npos);
    const std::string cr_only = CrOnly(whole);
    int failed = 0;
    for (const size_t cut : CutPoints(whole, 12)) {
      SCOPED_TRACE("cut after byte " + std::to_string(cut));
      const RunOutcome lf_cut = Run(whole.substr(0, cut), saved_as);
      failed += Has(lf_cut.log, "no outputs were written; the output files of earlier runs are unchanged");
      ExpectSameOutcome(Run(cr_only.substr(0, cut), saved_as), lf_cut);
    }
    EXPECT_GT(failed, 0) << "no cut failed: the sample shows nothing";
  }
}

}  // namespace
