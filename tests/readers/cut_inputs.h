// Files cut short, as an interrupted download or a copy stopped half-way
// leaves them: PROCESS on each cut either fails the read ("the file ends
// early at line N", nothing written) or finds every component of the whole
// file. Never half a board under "Success".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

// Where to cut `bytes`: after every line end (a record boundary for line
// formats, between records or inside one for bracketed ones) unless
// `inside_lines_only` or `shorter_good_file` holds for the cut, and in the
// middle of every line. The first `skip_lines` lines are kept whole: format
// detection reads them, and a file cut inside them is another format's
// question. With more than `max_cuts` points, an even sample of them is
// taken, and every point of the last lines, where a format closes what it
// opened, is kept.
// With a `byte_stride`, a line is cut at every stride-th byte of it instead
// of in its middle alone.
std::vector<size_t> CutPoints(std::string_view bytes, size_t max_cuts, bool inside_lines_only = false,
                              bool (*shorter_good_file)(std::string_view cut) = nullptr, int skip_lines = 3,
                              size_t byte_stride = 0);

// One component as the run left it in ComponentList, in a line that shows
// which part it is and where and how it is placed.
std::vector<std::string> PlacedComponents();

// A fixture to cut and how its format ends.
struct CutFixture {
  std::string data_file;  // under tests/data
  std::string saved_as;   // the name PROCESS reads it under: the extension picks the format
  size_t max_cuts = 120;
  // A format of one record per line with no end mark: a file cut at a
  // line end is a shorter good file, so only cuts inside a line are made,
  // and a run on one may place fewer parts, but never a part the whole
  // file does not have (the record cut in two).
  bool inside_lines_only = false;
  // A format whose sections close but whose file has no end mark: a cut
  // for which this holds (after a section's end) is a shorter good file
  // and is not made, at a line end or inside a line.
  bool (*shorter_good_file)(std::string_view cut) = nullptr;
  // The line a failed read names: "the file ends early at line N" with N
  // counted by LastLineNumber. A binary format names a byte offset and
  // asks only for the line's start.
  bool names_last_line = true;
  // The parts the whole file places (0: not counted). A whole file is never
  // taken for a cut one, whatever its last line end.
  size_t components = 0;
  // Cut at every this many bytes inside each line (0: in its middle only),
  // for a format whose texts hold escapes a cut may split.
  size_t byte_stride = 0;
};

class CutInputTest : public BoardTest {
 protected:
  // PROCESS on the whole fixture, which must read whole, then on each of
  // its cuts; each cut fails its read or has every component of the whole
  // file (for a line format, only components of the whole file).
  void ExpectEveryCutFailsOrIsWhole(const CutFixture& fixture);

  // The run just made on `bytes` failed its read as a cut file does: "the
  // file ends early at" (its last line, when `names_last_line`), and no
  // output written.
  void ExpectFailedAsCut(const std::string& bytes, bool names_last_line = true);

  // PROCESS on `bytes` saved under `saved_as`, outputs in the scratch folder.
  void Process(const std::string& bytes, const std::string& saved_as);
  std::vector<std::string> OutputPaths();
};
