// Real files of every text format read as themselves whatever their line
// ends: with every line end a CR alone, and with a CR alone in place of
// some of their line ends among the others: a CR alone never joins two
// lines, so no board reads other parts and no CR-only list is refused. A
// cut of a CR-only file is seen where the same cut of the file itself is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cut_inputs.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

// A text format of the real files: every file of its folder up to
// `largest` bytes (larger boards of the same formats would only lengthen
// the suite) is read four times.
struct RealTextFormat {
  const char* folder;  // under the shared test data
  // The extension PROCESS reads the files under (their own when empty).
  const char* extension = "";
  // Whether its files write their outputs ("Success"); a PADS file gives
  // the board outline only and stops after its reader.
  bool places_parts = true;
  uintmax_t largest = 300'000;
};

void PrintTo(const RealTextFormat& row, std::ostream* out) { *out << row.folder; }

// To add a format: a row naming its folder.
const RealTextFormat kRealTextFormats[] = {
    {"kicad-pcb"},
    {"kicad-pcb-escapes"},
    {"kicad-pcb-locked"},
    {"kicad-legacy-brd"},
    {"eeschema-sch"},
    {"eagle-xml"},
    {"gencad-kicad9-export"},
    {"autotrax"},
    // The smaller PADS file holds no board data.
    {"pads-ascii", "", false, 700'000},
    {"pnp-csv"},
    // Altium's reports in the PIK columns, read under a .PIK name.
    {"altium-pickplace-txt", ".PIK"},
    // Schematics: their parts go to the bills of materials.
    {"altium-sch-ascii", "", true, 800'000},
};

// The real files of a format, each with the name PROCESS reads it under.
std::vector<std::pair<std::string, std::string>> FilesOf(const RealTextFormat& row) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(SharedTestDataPath(row.folder))) {
    const std::string name = entry.path().filename().string();
    const bool oracle = name.ends_with(".positions.csv") || name.ends_with(".pad1.csv") ||
                        name.ends_with(".mount.csv") || name.ends_with(".md");
    if (!entry.is_regular_file() || oracle || entry.file_size() > row.largest) continue;
    const std::string saved_as = *row.extension ? entry.path().stem().string() + row.extension : name;
    files.emplace_back(entry.path().string(), saved_as);
  }
  std::sort(files.begin(), files.end());
  return files;
}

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
  const auto files = FilesOf(row);
  ASSERT_FALSE(files.empty());
  int successes = 0;
  for (const auto& [path, saved_as] : files) {
    SCOPED_TRACE(path);
    const std::string whole = ReadFile(path);
    ASSERT_FALSE(whole.empty());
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
  // Files of other kinds share some folders (KiCad's own position files
  // among the CSV lists); each format has files that read.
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
  const char* const files[] = {"kicad-pcb/LNA915.kicad_pcb", "gencad-kicad9-export/toorcamp2018badge.cad",
                               "eagle-xml/paratile.brd", "eeschema-sch/pogoprog.sch"};
  for (const std::string file : files) {
    SCOPED_TRACE(file);
    const std::string saved_as = file.substr(file.rfind('/') + 1);
    const std::string whole = ReadFile(SharedTestDataPath(file));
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
