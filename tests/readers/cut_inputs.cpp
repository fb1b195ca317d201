/*
 * Helpers that cut a fixture short and check how each cut reads. CutPoints picks the byte offsets
 * to cut at. CutInputTest runs ProcessFile first on the whole file and then on each prefix.
 * PlacedComponents turns ComponentList into sorted strings so two runs can be compared. The runs
 * share the Form1 memo log, ComponentList and the four output files in the scratch folder. Process
 * clears the log and the outputs before each run, so what a check sees comes from that run alone.
 */
#include "cut_inputs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/read_outcome.h"

namespace {

// Compared with the last log line, to tell a run that wrote nothing from one that wrote its
// outputs.
const char kNoOutputs[] = "no outputs were written; the output files of earlier runs are unchanged";
// A prefix; rfind(kEndsEarly, 0) matches it only at the start of a log line.
const char kEndsEarly[] = "the file ends early at ";
// Every point of this many last lines is kept in a sample.
constexpr size_t kLastLinesKept = 4;

// Coordinates are printed to three decimals and the rotation to two, so two runs that differ by
// less than that give the same string. Only the numeric part goes through the 160-byte buffer; the
// texts are joined outside it.
std::string Describe(const T_Component& c) {
  char place[160];
  std::snprintf(place, sizeof place, " mid %.3f %.3f pad %.3f %.3f size %.3f %.3f rot %.2f %s", c.MidX, c.MidY,
                c.PadX, c.PadY, c.SizeX, c.SizeY, c.Rotation, c.is_top ? "top" : "bottom");
  return c.Designator + " [" + c.Pattern + "] [" + c.Comment + "]" + place;
}

}  // namespace

std::vector<size_t> CutPoints(std::string_view bytes, size_t max_cuts, bool inside_lines_only,
                              bool (*shorter_good_file)(std::string_view cut), int skip_lines, size_t byte_stride) {
  // Holds the offset after each '\n' except one at the very end. For "a\nb\n" it is {0, 2}, so the
  // last line runs to bytes.size() with its line end included.
  std::vector<size_t> line_starts{0};
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && i + 1 < bytes.size()) line_starts.push_back(i + 1);
  std::vector<size_t> points;
  // A negative skip_lines counts as zero. A skip_lines past the last line gives no points.
  for (size_t line = static_cast<size_t>(std::max(skip_lines, 0)); line < line_starts.size(); ++line) {
    const size_t start = line_starts[line];
    const size_t end = line + 1 < line_starts.size() ? line_starts[line + 1] : bytes.size();
    // With no predicate every cut counts as not good, so every cut is kept.
    auto good_file = [&](size_t cut) { return shorter_good_file && shorter_good_file(bytes.substr(0, cut)); };
    if (byte_stride > 0) {
      // Never cuts at the line's first byte or its last. For a line from 10 to 15 with stride 2,
      // the cuts are at 11 and 13.
      for (size_t inside = start + 1; inside + 1 < end; inside += byte_stride)
        if (!good_file(inside)) points.push_back(inside);
    } else {
      // A line from 10 to 15 is cut at 12. A line of two bytes or fewer gets no inside cut.
      const size_t middle = start + (end - start) / 2;
      if (end - start > 2 && !good_file(middle)) points.push_back(middle);  // inside the line
    }
    // The `end < bytes.size()` test leaves out the whole file, which is not a cut.
    if (!inside_lines_only && !good_file(end) && end < bytes.size()) points.push_back(end);  // after its line end
  }
  // A max_cuts of 0 means no limit.
  if (max_cuts == 0 || points.size() <= max_cuts) return points;

  // The sample: an even stride over all but the last lines, then those whole.
  const size_t last_kept = line_starts.size() > kLastLinesKept ? line_starts[line_starts.size() - kLastLinesKept] : 0;
  std::vector<size_t> sample;
  std::vector<size_t> tail;
  for (const size_t point : points) (point >= last_kept ? tail : sample).push_back(point);
  // When the tail alone fills max_cuts, one sample point is still taken, so the result can run
  // past max_cuts. For example, max 10 and a tail of 4 leave room for 6.
  const size_t room = max_cuts > tail.size() ? max_cuts - tail.size() : 1;
  std::vector<size_t> chosen;
  for (size_t i = 0; i < room && !sample.empty(); ++i) {
    // Points were pushed in ascending order, so the sample is sorted. With 30 points and room 6,
    // indices 0, 5, ..., 25 are taken. With 3 points and room 6 the indices are 0,0,1,1,2,2, and
    // the check below drops the repeats.
    const size_t at = i * sample.size() / room;
    if (chosen.empty() || chosen.back() != sample[at]) chosen.push_back(sample[at]);
  }
  chosen.insert(chosen.end(), tail.begin(), tail.end());
  return chosen;
}

std::vector<std::string> PlacedComponents() {
  std::vector<std::string> components;
  for (const T_Component& c : ComponentList) components.push_back(Describe(c));
  // Sorting makes the comparison independent of reading order and lets std::includes work on the
  // result.
  std::sort(components.begin(), components.end());
  return components;
}

std::vector<std::string> CutInputTest::OutputPaths() {
  return {ScratchFile("out.PRG"), ScratchFile("out.PIK"), ScratchFile("out.BOM"), ScratchFile("out.CSV")};
}

// The outputs are removed and the memo cleared first, so the existence checks and LogLines
// afterwards reflect only this run.
void CutInputTest::Process(const std::string& bytes, const std::string& saved_as) {
  const std::string input = ScratchFile(saved_as);
  WriteFile(input, bytes);
  for (const std::string& output : OutputPaths()) std::filesystem::remove(output);
  Form1->Memo1->Lines.Clear();
  ProcessFile(input);  // the outputs above are its own
}

// The ASSERTs here return from this helper alone; the calling loop goes on to the next cut.
void CutInputTest::ExpectFailedAsCut(const std::string& bytes, bool names_last_line) {
  const std::vector<std::string> log = LogLines();
  ASSERT_FALSE(log.empty());
  const auto ends_early =
      std::find_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind(kEndsEarly, 0) == 0; });
  ASSERT_NE(ends_early, log.end()) << "a cut file read as a whole one";
  if (names_last_line) {
    EXPECT_EQ(*ends_early, std::string(kEndsEarly) + "line " + std::to_string(LastLineNumber(bytes)));
  }
  EXPECT_EQ(log.back(), kNoOutputs);
  for (const std::string& output : OutputPaths()) EXPECT_FALSE(std::filesystem::exists(output)) << output;
}

void CutInputTest::ExpectEveryCutFailsOrIsWhole(const CutFixture& fixture) {
  SCOPED_TRACE(fixture.data_file);
  const std::string whole = ReadFile(TestDataPath(fixture.data_file));
  ASSERT_FALSE(whole.empty());
  Process(whole, fixture.saved_as);
  const auto starts_ends_early = [](const std::string& line) { return line.rfind(kEndsEarly, 0) == 0; };
  const std::vector<std::string> whole_log = LogLines();
  ASSERT_FALSE(whole_log.empty());
  ASSERT_TRUE(std::none_of(whole_log.begin(), whole_log.end(), starts_ends_early)) << "a whole file taken for a cut";
  // A format read for its outline alone places no part; its cuts then end
  // as the whole file does, or fail.
  const bool whole_writes_outputs = whole_log.back() != kNoOutputs;
  const std::vector<std::string> every_component = PlacedComponents();
  if (fixture.components) {
    EXPECT_EQ(every_component.size(), fixture.components) << "the whole file does not read whole";
  }

  // The first 3 lines are passed explicitly as kept whole.
  const std::vector<size_t> cuts = CutPoints(whole, fixture.max_cuts, fixture.inside_lines_only,
                                             fixture.shorter_good_file, 3, fixture.byte_stride);
  EXPECT_FALSE(cuts.empty());
  for (const size_t cut : cuts) {
    const std::string bytes = whole.substr(0, cut);
    // Finds the start of the cut's last, partial line; it is shown in the trace to identify the
    // failing cut.
    const size_t line_start = bytes.rfind('\n', bytes.empty() ? 0 : bytes.size() - 1);
    SCOPED_TRACE("cut after byte " + std::to_string(cut) + ", ending \"" +
                 bytes.substr(line_start == std::string::npos ? 0 : line_start + 1) + "\"");
    Process(bytes, fixture.saved_as);
    const std::vector<std::string> log = LogLines();
    ASSERT_FALSE(log.empty());
    // A cut that reports ending early must also meet every other condition of a failed read.
    if (std::any_of(log.begin(), log.end(), starts_ends_early)) {
      ExpectFailedAsCut(bytes, fixture.names_last_line);
      continue;
    }
    EXPECT_EQ(log.back() != kNoOutputs, whole_writes_outputs) << "the run ends otherwise than on the whole file";
    const std::vector<std::string> placed = PlacedComponents();
    if (fixture.inside_lines_only) {
      // Both lists are sorted, so std::includes tests that every placed part is one of the whole
      // file's parts.
      EXPECT_TRUE(std::includes(every_component.begin(), every_component.end(), placed.begin(), placed.end()))
          << "a part of the record cut in two is placed";
    } else {
      EXPECT_EQ(placed, every_component) << "a cut file read as a whole one";
    }
  }
}
