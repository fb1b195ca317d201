// Eagle boards cut short, as an interrupted download or copy leaves them,
// at every element or record boundary and at points inside them. A read
// never crashes and never hands the run fewer components than the whole
// board holds: it fails, its last line naming where the file ends, or it
// holds every component of the whole file.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "eagle_binary_builder.h"
#include "test_support.h"

namespace {

using ReaderFunction = void (*)(std::string_view);
using EndsEarlyLine = std::string (*)(std::string_view cut);

std::string EndsEarlyAtLine(std::string_view cut) {
  return "the file ends early at line " + std::to_string(LastLineNumber(cut));
}
std::string EndsEarlyAtByte(std::string_view cut) {
  return "the file ends early at byte " + std::to_string(cut.size());
}

// Every component as one text, sorted: what the run would place.
std::vector<std::string> Components() {
  std::vector<std::string> parts;
  for (const T_Component& c : ComponentList)
    parts.push_back(Format("%s %s %s %.4f %.4f %.1f", c.Designator.c_str(), c.Pattern.c_str(), c.Comment.c_str(),
                           static_cast<double>(c.MidX), static_cast<double>(c.MidY), static_cast<double>(c.Rotation)));
  std::sort(parts.begin(), parts.end());
  return parts;
}

// Where to cut a file: at every boundary that `always` accepts, at every
// `every`th boundary, and inside every `every`th span between boundaries.
// A boundary is the offset after a line end or a record.
std::vector<size_t> Cuts(const std::vector<size_t>& boundaries, size_t every, bool (*always)(std::string_view),
                         std::string_view bytes) {
  std::vector<size_t> cuts;
  size_t start = 0;
  for (size_t i = 0; i < boundaries.size(); ++i) {
    const size_t end = boundaries[i];
    if (i % every == 0) cuts.push_back(start + (end - start) / 2);
    if (i % every == 0 || always(bytes.substr(start, end - start))) cuts.push_back(end);
    start = end;
  }
  return cuts;
}

std::vector<size_t> LineEnds(std::string_view text) {
  std::vector<size_t> ends;
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ends.push_back(at + 1);
  if (ends.empty() || ends.back() < text.size()) ends.push_back(text.size());
  return ends;
}

// The offsets after each tag of a file written on one line.
std::vector<size_t> TagEnds(std::string_view text) {
  std::vector<size_t> ends;
  for (size_t at = text.find('>'); at != std::string_view::npos; at = text.find('>', at + 1)) ends.push_back(at + 1);
  return ends;
}

// An element line or tag, or the closing tag: a cut after it may lose
// components.
bool ElementOrEnd(std::string_view line) {
  return line.find("<element ") != std::string_view::npos || line.find("</eagle>") != std::string_view::npos;
}
// An element record or its texts.
bool ElementRecord(std::string_view record) {
  const auto type = static_cast<uint8_t>(record[0]);
  return type == 0x2E || type == 0x2F;
}

// The byte where an Eagle binary board's records end and its long-name
// table begins: the header counts the records.
size_t TableStart(const std::string& bytes) {
  const auto byte = [&](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(bytes[at])); };
  return (byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24) * 24;
}

class EagleCutInputTest : public BoardTest {
 protected:
  void Read(ReaderFunction read, std::string_view bytes) {
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    read(bytes);
  }

  // `whole` read whole, then cut at each of `cuts`.
  void ExpectEveryCutFailsOrIsWhole(ReaderFunction read, const std::string& whole, const std::vector<size_t>& cuts,
                                    EndsEarlyLine ends_early) {
    Form1->ComboBox5->SetText(ScratchFile("board.brd"));
    Read(read, whole);
    ASSERT_FALSE(ReadFailed()) << LogLines().back();
    const std::vector<std::string> all = Components();
    ASSERT_FALSE(all.empty());
    int failed = 0;
    for (const size_t cut : cuts) {
      const std::string_view bytes = std::string_view(whole).substr(0, cut);
      Read(read, bytes);
      if (ReadFailed()) {
        ++failed;
        ASSERT_FALSE(LogLines().empty());
        EXPECT_EQ(LogLines().back(), ends_early(bytes)) << "cut at byte " << cut;
      } else {
        EXPECT_EQ(Components(), all) << "cut at byte " << cut;
      }
      if (HasFailure()) return;
    }
    EXPECT_GT(failed, 0);  // the cuts did reach the board
  }
};

TEST_F(EagleCutInputTest, XmlBoardsFailOrKeepEveryElement) {
  std::string one_line = ReadFile(TestDataPath("eagle/paratile.brd"));
  std::erase(one_line, '\n');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<size_t> (*boundaries)(std::string_view);
    size_t every;  // boundaries
  } cases[] = {
      {"paratile.brd", ReadFile(TestDataPath("eagle/paratile.brd")), LineEnds, 20},
      {"Adafruit_AHT20.brd", ReadFile(TestDataPath("eagle/Adafruit_AHT20.brd")), LineEnds, 60},
      // The whole board on one line, cut after its tags.
      {"paratile.brd on one line", one_line, TagEnds, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectEveryCutFailsOrIsWhole(ReadEagleXML, c.bytes, Cuts(c.boundaries(c.bytes), c.every, ElementOrEnd, c.bytes),
                                 EndsEarlyAtLine);
  }
}

// A built board with long texts in its table; the real boards from the
// oldest and the newest Eagle version at hand.
TEST_F(EagleCutInputTest, BinaryBoardsFailOrKeepEveryElement) {
  EagleBinaryBuilder b;
  b.Layer(1, "Top");
  b.EndOfLayers();
  b.Wire(20, 0, 0, 500000, 0);
  b.Library("a_long_library_name");
  b.Package("A_LONG_PACKAGE_NAME");
  b.Smd(0, 0, 5000, 5000, 1, "1");
  b.Package("SO8");
  b.Pad(0, 0, 4000, 8000, 1, "1");
  b.Element(10000, 20000, 1, 1, 0, "R1", "a value too long for it");
  b.Element(30000, 20000, 1, 2, 4, "U1", "X");
  b.Signal("GND");
  b.Contact(1, 1);
  const std::string built = b.Build();

  struct Case {
    const char* name;
    std::string bytes;
    size_t every;  // records
  } cases[] = {
      {"built", built, 1},
      {"Adafruit_BMP085.brd", ReadFile(TestDataPath("eagle/binary/Adafruit_BMP085.brd")), 25},
      {"DuinoMite_Rev_C.brd", ReadFile(TestDataPath("eagle/binary/DuinoMite_Rev_C.brd")), 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t table = TableStart(c.bytes);
    std::vector<size_t> records;
    for (size_t at = 24; at <= table; at += 24) records.push_back(at);
    std::vector<size_t> cuts = Cuts(records, c.every, ElementRecord, c.bytes);
    // The long-name table's head byte by byte, then its texts.
    for (size_t at = table; at < table + 8; ++at) cuts.push_back(at);
    for (size_t at = table + 8; at < c.bytes.size(); at += 1 + (c.bytes.size() - table) / 40) cuts.push_back(at);
    cuts.push_back(c.bytes.size() - 1);
    ExpectEveryCutFailsOrIsWhole(ReadEagleBRD, c.bytes, cuts, EndsEarlyAtByte);
  }
}

// Through PROCESS: a cut-off board, or a count too large for the file,
// ends the run with its reason and without an output.
TEST_F(EagleCutInputTest, ProcessWritesNothingForACutOrMiscountedBoard) {
  const std::string xml = ReadFile(TestDataPath("eagle/Adafruit_AHT20.brd"));
  const std::string xml_cut = xml.substr(0, xml.find("<element ", xml.find("<elements>") + 200));
  const std::string binary = ReadFile(TestDataPath("eagle/binary/Adafruit_BMP085.brd"));
  std::string miscounted = binary;
  const size_t library = 126 * 24;  // the first library record
  ASSERT_EQ(miscounted[library], '\x19');
  miscounted.replace(library + 4, 4, "\xFF\xFF\xFF\x7F");
  // Of full length, but zeros from the middle of its tenth element record on.
  std::string zero_filled = binary;
  const size_t element = 1534 * 24;
  ASSERT_EQ(zero_filled[element], '\x2E');
  std::fill(zero_filled.begin() + element + 12, zero_filled.end(), '\0');
  // Of full length, but zeros from its long-name table on.
  std::string table_zero_filled = binary;
  std::fill(table_zero_filled.begin() + static_cast<std::ptrdiff_t>(TableStart(binary)), table_zero_filled.end(),
            '\0');
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;  // a line holds it
  } cases[] = {
      {"XML cut inside its elements", xml_cut, EndsEarlyAtLine(xml_cut)},
      {"binary cut inside its records", binary.substr(0, 1000 * 24 + 5), "the file ends early at byte 24005"},
      {"binary with a library count of 0x7FFFFFFF", miscounted,
       "counts 2147483647 records: more than its 46808 bytes can hold"},
      {"binary zero-filled from inside its elements", zero_filled, "the file ends early at byte 36840"},
      {"binary with its long-name table zero-filled", table_zero_filled,
       "the file ends early at byte " + std::to_string(TableStart(binary))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = ScratchFile("board.brd");
    WriteFile(input, c.bytes);
    Form1->Memo1->Lines.Clear();
    ProcessFile(input);
    const std::vector<std::string> log = LogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "no outputs were written; the output files of earlier runs are unchanged");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [&](const std::string& line) { return line.find(c.reason) != std::string::npos; }));
    for (const std::string& line : log) {
      EXPECT_EQ(line.find("Success"), std::string::npos) << line;
      EXPECT_EQ(line.find("no component to place"), std::string::npos) << line;
    }
    for (const char* output : {"out.PRG", "out.PIK", "out.BOM", "out.CSV"})
      EXPECT_FALSE(std::filesystem::exists(ScratchFile(output))) << output;
  }
}

}  // namespace
