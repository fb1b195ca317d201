// The PADS ASCII reader: the board outline of the lines section in the
// file's own unit, moved to its bottom-left corner, on the real PowerPCB
// board, the real netlist and small files written by hand.
#include <algorithm>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

class PadsReaderTest : public BoardTest {
 protected:
  void Read(const std::string& bytes) {
    Form1->ComboBox5->SetText(ScratchFile("board.asc"));
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    ReadPadsASCII(bytes);
  }
  void ReadFixture(const std::string& name) { Read(ReadFile(TestDataPath("pads/" + name))); }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  size_t LoggedContaining(const std::string& part) const {
    const std::vector<std::string> lines = LogLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  std::vector<T_Track> Tracks(const std::string& layer) const {
    std::vector<T_Track> found;
    for (const T_Track& t : TrackList)
      if (t.Layer == layer) found.push_back(t);
    return found;
  }
};

const char kPlacementsLine[] = "PADS component placements are not read: only the board outline is taken from this file";

std::string LinesSection(const std::string& header, const std::string& body) {
  return header + "\n*LINES*      LINES ITEMS\n\n*REMARK* NAME TYPE XLOC YLOC PIECES TEXT SIGSTR\n" + body;
}

TEST_F(PadsReaderTest, RealBoardGivesItsOutline) {
  ReadFixture("TMS1mmX19CarrierPADS9.5.asc");
  const std::vector<T_Track> outline = Tracks("KEEPOUT");
  ASSERT_EQ(outline.size(), 6u);
  EXPECT_EQ(CornerList.size(), 6u);
  EXPECT_EQ(Form1->Edit30->Text(), "153.98");
  EXPECT_EQ(Form1->Edit37->Text(), "177.80");
  // Moved to its bottom-left corner: the first point lies on the bottom edge.
  EXPECT_NEAR(outline.front().Y1, 0, 1e-4);
  EXPECT_NEAR(outline.front().X1, 76.99, 0.01);
  for (const T_Corner& corner : CornerList) {
    EXPECT_GE(corner.X, -1e-4);
    EXPECT_GE(corner.Y, -1e-4);
  }
  // The copper cut-outs and the keep-out drawing are other items.
  EXPECT_EQ(Tracks("TOPOVERLAY").size(), 4u + 4u + 4u + 12u);
  EXPECT_EQ(LoggedContaining("Unexpected input"), 0u);
  EXPECT_TRUE(Logged(kPlacementsLine));
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_FALSE(ReadFailed());
}

TEST_F(PadsReaderTest, NetlistHoldsNoBoardData) {
  ReadFixture("parallella-rf_netlist.asc");
  EXPECT_TRUE(Logged("This PADS file holds no board data (no board outline, no part decals): nothing to place"));
  EXPECT_FALSE(Logged(kPlacementsLine));
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_TRUE(TrackList.empty());
  EXPECT_TRUE(CornerList.empty());
  EXPECT_EQ(LoggedContaining("Error"), 0u);
  EXPECT_EQ(Form1->Edit30->Text(), "  0.00");
}

TEST_F(PadsReaderTest, MilsAndMetricGiveTheSameOutline) {
  ReadFixture("outline_mils.asc");
  const std::vector<T_Track> in_mils(TrackList.begin(), TrackList.end());
  const std::vector<T_Corner> corners_in_mils(CornerList.begin(), CornerList.end());
  EXPECT_EQ(Form1->Edit30->Text(), "101.60");
  EXPECT_EQ(Form1->Edit37->Text(), " 76.20");
  EXPECT_EQ(LoggedContaining("Error"), 0u);

  ReadFixture("outline_metric.asc");
  ASSERT_EQ(TrackList.size(), in_mils.size());
  ASSERT_EQ(in_mils.size(), 4u + 2u);  // the outline and the two segments of the arc drawing
  size_t i = 0;
  for (const T_Track& t : TrackList) {
    const T_Track& m = in_mils[i++];
    EXPECT_EQ(t.Layer, m.Layer);
    EXPECT_NEAR(t.X1, m.X1, 1e-4);
    EXPECT_NEAR(t.Y1, m.Y1, 1e-4);
    EXPECT_NEAR(t.X2, m.X2, 1e-4);
    EXPECT_NEAR(t.Y2, m.Y2, 1e-4);
  }
  ASSERT_EQ(CornerList.size(), corners_in_mils.size());
  EXPECT_NEAR(CornerList.back().X, corners_in_mils.back().X, 1e-4);
  EXPECT_EQ(Form1->Edit30->Text(), "101.60");
  EXPECT_EQ(Form1->Edit37->Text(), " 76.20");
  // The drawing item at (1500, 2500) mils, its arc corner taken as its point.
  const std::vector<T_Track> drawing = Tracks("TOPOVERLAY");
  EXPECT_NEAR(drawing.front().X1, 12.7, 1e-4);
  EXPECT_NEAR(drawing.front().X2, 15.24, 1e-4);
  EXPECT_NEAR(drawing.back().Y2, 15.24, 1e-4);
  EXPECT_TRUE(Logged(kPlacementsLine));
}

TEST_F(PadsReaderTest, LinesSectionAfterLine17000IsRead) {
  std::string filler = "*PART*       ITEMS\n";
  for (int i = 0; i < 17000; ++i) filler += "R" + std::to_string(i) + " RES@R0805 1500 2500 0 U N 0 -1 0 -1 0\n";
  Read(LinesSection("!PADS-POWERPCB-V9.5-MILS!\n" + filler,
                    "DRW1 BOARD 0 0 1 0\nCLOSED 3 10 0 0\n0 0\n1000 0\n1000 1000\n*VIA*\n"));
  EXPECT_EQ(Tracks("KEEPOUT").size(), 2u);
  EXPECT_EQ(Form1->Edit30->Text(), " 25.40");
}

TEST_F(PadsReaderTest, UnitWordOfTheHeader) {
  struct Case {
    const char* header;
    const char* size;
    bool unknown;
  } cases[] = {
      {"!PADS-POWERPCB-V9.5-BASIC!", "  0.00", false},  // 1500 basic units to the millimetre
      {"!PADS-POWERPCB-V9.5-MILS!", " 25.40", false},
      {"!PADS-POWERPCB-V9.5-METRIC!", "1000.00", false},
      {"!PADS-POWERPCB-V9.5-INCHES!", "25400.00", false},
      {"!PADS-POWERPCB-V9.5-FURLONGS!", "  0.00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    Read(LinesSection(c.header, "DRW1 BOARD 0 0 1 0\nCLOSED 2 10 0 0\n0 0\n1000 0\n"));
    EXPECT_EQ(Form1->Edit30->Text(), c.size);
    EXPECT_EQ(LoggedContaining("is not known"), c.unknown ? 1u : 0u);
  }
}

// A corner beyond the float range, or a word that names no number, is no
// number a board holds: it is left out of the outline with one line, and
// the board measures the rest. Before, a corner beyond the range made the
// board size a number no board has, shown as 0.00, and a word as the X
// ended the piece ("a piece of DRW1 ends after 2 of its 5 corners"), the
// rest of the outline lost.
TEST_F(PadsReaderTest, CornerThatIsNoNumberIsLeftOutOfTheBoard) {
  const struct {
    const char* corner;
    const char* shown;
  } cases[] = {
      {"-1e40 20", "-3.40282e+38, the end of the single-precision range, 20"},
      {"nan 20", "nan, 20"},
      {"-INF 20", "-3.40282e+38, the end of the single-precision range, 20"},
      {"100 nan", "100, nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    Read(LinesSection("!PADS-POWERPCB-V9.5-METRIC!", std::string("DRW1 BOARD 0 0 1 0\nCLOSED 5 10 0 0\n0 0\n100 0\n") +
                                                         c.corner + "\n100 50\n0 50\n"));
    EXPECT_EQ(Form1->Edit30->Text(), "100.00");
    EXPECT_EQ(Form1->Edit37->Text(), " 50.00");
    EXPECT_EQ(LoggedContaining("outline point"), 1u);
    EXPECT_TRUE(Logged(std::string("outline point (") + c.shown +
                       ") is not a finite number: left out of the outline"));
    EXPECT_EQ(LoggedContaining("ends after"), 0u);
    EXPECT_TRUE(Logged(kPlacementsLine));
  }
}

// The item's name in the line holds U+0085 (NEXT LINE), which the log shows
// as "_", as it shows any board text's control characters.
TEST_F(PadsReaderTest, PieceCutShortAndUnexpectedLines) {
  Read(LinesSection("!PADS-POWERPCB-V9.5-MILS!",
                    "LINES 0 0\n"
                    "DRW\xC2\x85" "1 BOARD 0 0 1 0\nCLOSED 5 10 0 0\n0 0\n1000 0\n*REMARK* inside\n1000 1000\n"
                    "*VIA*\n*LINES*\nDRW2 LINES 0 0 1 0\nOPEN 4 10 0 0\n0 0\n10 10\n"));
  EXPECT_EQ(LoggedContaining("Unexpected input LINES 0 0"), 1u);
  EXPECT_TRUE(Logged("Error in LINES Line 12 a piece of DRW_1 ends after 3 of its 5 corners"));
  EXPECT_EQ(Tracks("KEEPOUT").size(), 2u);
  EXPECT_EQ(Tracks("TOPOVERLAY").size(), 1u);
  // The file ends inside DRW2's piece.
  EXPECT_TRUE(ReadFailed());
  EXPECT_TRUE(Logged("the file ends early at line 17"));
}

// Each piece cut short names its item: the first line shows a long name
// whole, the lines after it its short form, so thousands of pieces of one
// item make no copy of the name each. A short name is shown whole each time.
TEST_F(PadsReaderTest, PiecesCutShortNameALongItemWholeOnce) {
  const std::string long_name(100'000, 'N');
  const struct {
    std::string name, repeated;
  } cases[] = {{long_name, std::string(64, 'N') + "..."}, {"DRW1", "DRW1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.repeated);
    Read(LinesSection("!PADS-POWERPCB-V9.5-MILS!", c.name +
                                                       " LINES 0 0 3 0\nOPEN 3 10 0 0\n0 0\nOPEN 3 10 0 0\n0 0\n"
                                                       "OPEN 3 10 0 0\n0 0\nDRW2 LINES 0 0 0 0\n"));
    const auto cut_short = [](int line, const std::string& name) {
      return "Error in LINES Line " + std::to_string(line) + " a piece of " + name + " ends after 1 of its 3 corners";
    };
    EXPECT_EQ(LoggedContaining("ends after"), 3u);
    EXPECT_TRUE(Logged(cut_short(8, c.name)));
    EXPECT_TRUE(Logged(cut_short(10, c.repeated)));
    EXPECT_TRUE(Logged(cut_short(12, c.repeated)));
  }
}

TEST_F(PadsReaderTest, MegabyteLineIsReadWhole) {
  const std::string junk = "X" + std::string(1 << 20, 'y');
  Read(LinesSection("!PADS-POWERPCB-V9.5-MILS!",
                    junk + "\nDRW1 BOARD 0 0 1 0\nCLOSED 2 10 0 0\n0 0 " + std::string(1 << 20, '7') + "\n1000 0\n"));
  EXPECT_EQ(LoggedContaining("Unexpected input " + junk), 1u);
  EXPECT_EQ(Tracks("KEEPOUT").size(), 1u);
  EXPECT_EQ(Form1->Edit30->Text(), " 25.40");
}

// Every corner's track names its item: a name of a good part of the file
// is shared once for the item, not hashed again for each corner.
TEST_F(PadsReaderTest, LongItemNameIsSharedOncePerItem) {
  const std::string name(100'000, 'N');
  std::string corners;
  for (int i = 0; i < 200; ++i) corners += std::to_string(i * 10) + " 0\n";
  const size_t before = SharedText::BytesLookedUp();
  Read(LinesSection("!PADS-POWERPCB-V9.5-MILS!", name + " LINES 0 0 1 0\nOPEN 200 10 0 0\n" + corners));
  const std::vector<T_Track> tracks = Tracks("TOPOVERLAY");
  ASSERT_EQ(tracks.size(), 199u);
  for (const T_Track& track : tracks) EXPECT_EQ(track.LibraryRef, name);
  EXPECT_LT(SharedText::BytesLookedUp() - before, 2 * name.size());
}

}  // namespace
