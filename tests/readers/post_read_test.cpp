// The steps after a Protel-family read: origin rule, board size, component
// extents, and clearing an unreadable board.
#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "app/form1.h"
#include "protel_test_support.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

// Fixture for the steps FinishBoardRead and its helpers run once a board is read; the tests fill
// the global board data by hand or through ReadProtelPCB.
class PostReadTest : public BoardTest {
 protected:
  // The trace goes beside the input: one in the scratch folder, not the
  // window's placeholder in the folder the tests run in.
  void SetUp() override {
    BoardTest::SetUp();
    Form1->ComboBox5->SetText(ScratchFile("board.PCB"));
  }
  // A board of one component with one pad, a track and an arc, all at
  // (x, y); the outline box runs from (10, 20) to (110, 80).
  void LayOutBoard(const std::string& version, float x, float y) {
    BoardInfo.Version = version;
    // The origin (5, 5) differs from the outline corner (10, 20), so each case shows which one its
    // version subtracts: 5.00TRUE's width 100 is 110 − 10, 3.00TRUE's 105 is 110 − 5.
    BoardInfo.OriginX = 5;
    BoardInfo.OriginY = 5;
    PanelSettings.BoardBottomLeftX = 10;
    PanelSettings.BoardBottomLeftY = 20;
    PanelSettings.BoardSizeX = 110;
    PanelSettings.BoardSizeY = 80;
    T_Component& c = ComponentList.emplace_back();
    // Every coordinate of the component starts at (x, y), so the test can see which fields the
    // origin rule moves.
    c.RefX = c.PadX = c.MidX = c.MinX = c.MaxX = x;
    c.RefY = c.PadY = c.MidY = c.MinY = c.MaxY = y;
    c.Firstpad = false;
    c.PadSizeX = 1;
    c.PadSizeY = 2;
    T_Pad& pad = PadList.emplace_back();
    pad.X = x, pad.Y = y;
    T_Track& track = TrackList.emplace_back();
    track.X1 = track.X2 = x, track.Y1 = track.Y2 = y;
    T_Arc& arc = ArcList.emplace_back();
    arc.X = x, arc.Y = y;
    CornerList.push_back({x, y});
  }
};

// Only exactly "5.00TRUE" moves the parts, by the outline corner: (50, 50) − (10, 20) = (40, 30).
// "3.00TRUE" keeps them in place and measures the size from the origin; every other version, a
// trailing blank included, neither moves nor measures.
TEST_F(PostReadTest, OriginRuleByVersion) {
  struct Case {
    const char* version;
    float moved_x, moved_y;  // where the point (50, 50) ends
    float size_x, size_y;
    // The texts expected in the two size boxes, six wide with two decimals, so 60 shows as "
    // 60.00".
    const char* edit30;
    const char* edit37;
  } cases[] = {
      {"5.00TRUE", 40, 30, 100, 60, "100.00", " 60.00"},
      {"3.00TRUE", 50, 50, 105, 75, "105.00", " 75.00"},
      {"3.00", 50, 50, 110, 80, "0.00", "0.00"},
      {"5.00", 50, 50, 110, 80, "0.00", "0.00"},
      {"5.00TRUE ", 50, 50, 110, 80, "0.00", "0.00"},
      {"", 50, 50, 110, 80, "0.00", "0.00"},
  };
  for (const Case& c : cases) {
    // SetUp runs again for each case, because LayOutBoard appends to the global lists and the
    // checks read their first entries.
    SetUp();
    LayOutBoard(c.version, 50, 50);
    FinishBoardRead();
    const T_Component& component = ComponentAt(0);
    EXPECT_FLOAT_EQ(component.RefX, c.moved_x) << c.version;
    EXPECT_FLOAT_EQ(component.MidY, c.moved_y) << c.version;
    EXPECT_FLOAT_EQ(component.PadX, c.moved_x) << c.version;
    EXPECT_FLOAT_EQ(PadAt(0).Y, c.moved_y) << c.version;
    EXPECT_FLOAT_EQ(TrackAt(0).X2, c.moved_x) << c.version;
    EXPECT_FLOAT_EQ(ArcList.front().Y, c.moved_y) << c.version;
    // Corners stay at 50 in every case; the rule moves components, pads, tracks and arcs.
    EXPECT_FLOAT_EQ(CornerList.front().X, 50) << c.version;
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, c.size_x) << c.version;
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, c.size_y) << c.version;
    EXPECT_EQ(Form1->Edit30->Text(), c.edit30) << c.version;
    EXPECT_EQ(Form1->Edit37->Text(), c.edit37) << c.version;
    // A measured size also resets the bottom-left X to 0, while an unmeasured one keeps the 10 set
    // by LayOutBoard.
    const bool measured = std::string(c.edit30) != "0.00";
    EXPECT_EQ(PanelSettings.BoardBottomLeftX, measured ? 0 : 10) << c.version;
  }
}

TEST_F(PostReadTest, LogsOriginAndStampsDateAndTime) {
  BoardInfo.OriginX = 12.5f;
  BoardInfo.OriginY = 3.25f;
  FinishBoardRead();
  // Each origin is printed six wide with two decimals, so 3.25 carries two leading blanks.
  EXPECT_TRUE(HasLine(LogLines(), "Xorigin :  12.50 Yorigin :   3.25 "));
  // Only the stamp's shape is checked (three letters, two digits, three letters and four digits),
  // since its value depends on when the test runs.
  EXPECT_TRUE(std::regex_match(BoardInfo.Date, std::regex("[A-Z][a-z]{2} [0-9]{2}/[A-Z][a-z]{2}/[0-9]{4}")))
      << BoardInfo.Date;
  EXPECT_TRUE(std::regex_match(BoardInfo.Time, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"))) << BoardInfo.Time;
}

TEST_F(PostReadTest, ComponentExtentFromPads) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Component|ID=1|LAYER=TOP|X=5000|Y=5000",
      "|RECORD=Pad|COMPONENT=1|X=-1000|Y=0|XSIZE=20|YSIZE=40|HOLESIZE=12",
      "|RECORD=Pad|COMPONENT=1|X=3000|Y=0|XSIZE=20|YSIZE=40",
      "|RECORD=Component|ID=2|LAYER=TOP|X=1000|Y=2000",  // no pads
  }));
  FinishBoardRead();
  // The pads at X −1000 and 3000 mil give a centre of 1000 mil (25.4 mm). The width is their 4000
  // mil span plus one 20 mil pad, 101.6 + 0.508 mm, and the height is one 40 mil pad.
  const T_Component& two_pads = ComponentAt(0);
  EXPECT_FLOAT_EQ(two_pads.MidX, 25.4f);
  EXPECT_FLOAT_EQ(two_pads.MidY, 0);
  EXPECT_FLOAT_EQ(two_pads.SizeX, 101.6f + 0.508f);
  EXPECT_FLOAT_EQ(two_pads.SizeY, 1.016f);
  EXPECT_TRUE(two_pads.is_throughhole);  // a 12 mil (0.3048 mm) hole
  // A component without pads used to jump to 0,0.
  const T_Component& no_pads = ComponentAt(1);
  // Without pads the component keeps its own position, 1000 and 2000 mil, and has no size.
  EXPECT_FLOAT_EQ(no_pads.MidX, 25.4f);
  EXPECT_FLOAT_EQ(no_pads.MidY, 50.8f);
  EXPECT_EQ(no_pads.SizeX, 0);
  EXPECT_EQ(no_pads.SizeY, 0);
}

TEST_F(PostReadTest, PadlessComponentFollowsTheOriginShift) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Board|VERSION=5.00|VP.LX=10000000",
      "|RECORD=Track|LAYER=KEEPOUT|X1=1000|Y1=1000|X2=3000|Y2=2000",
      "|RECORD=Component|ID=2|LAYER=TOP|X=2000|Y=1500",
  }));
  FinishBoardRead();
  // The keepout track's (1000, 1000) mil end is the outline corner. So the component at (2000,
  // 1500) mil moves to (1000, 500) mil, which is 25.4 and 12.7 mm, and the box shows the 2000 mil
  // width, 50.8 mm.
  EXPECT_FLOAT_EQ(ComponentAt(0).MidX, 25.4f);
  EXPECT_FLOAT_EQ(ComponentAt(0).MidY, 12.7f);
  EXPECT_EQ(Form1->Edit30->Text(), " 50.80");
}

TEST_F(PostReadTest, VersionOfEarlierBoardDoesNotMoveTheNext) {
  ReadProtelPCB(ProtelLines({"|RECORD=Board|VERSION=5.00|VP.LX=10000000",
                             "|RECORD=Track|LAYER=KEEPOUT|X1=1000|Y1=1000|X2=3000|Y2=2000"}));
  // A 5.00 board with a VP.LX field is stored as "5.00TRUE", the version whose rule moves parts.
  EXPECT_EQ(BoardInfo.Version, "5.00TRUE");
  ReadProtelPCB(ProtelLines({"|RECORD=Board|VERSION=4.00",
                             "|RECORD=Track|LAYER=KEEPOUT|X1=1000|Y1=1000|X2=3000|Y2=2000",
                             "|RECORD=Component|ID=2|LAYER=TOP|X=2000|Y=1500"}));
  FinishBoardRead();
  // The second read's 4.00 replaces the stored version, so nothing moves: the component stays at
  // 2000 mil (50.8 mm) and the track start at 1000 mil (25.4 mm).
  EXPECT_FLOAT_EQ(ComponentAt(0).MidX, 50.8f);
  EXPECT_FLOAT_EQ(TrackAt(0).X1, 25.4f);
}

TEST_F(PostReadTest, EmptiesTheTraceBesideTheInput) {
  const std::string input = ScratchFile("board.PCB");
  const std::string trace = ScratchFile("board.TST");
  WriteFile(input, "|RECORD=Board|VERSION=3.00\n");
  WriteFile(trace, "old trace");
  Form1->ComboBox5->SetText(input);
  // FinishBoardRead empties the .TST file named after the input in ComboBox5 and leaves the input
  // itself unchanged.
  FinishBoardRead();
  EXPECT_EQ(ReadFile(trace), "");
  EXPECT_EQ(ReadFile(input), "|RECORD=Board|VERSION=3.00\n");
}

TEST_F(PostReadTest, NeverEmptiesTheInputItself) {
  const std::string input = ScratchFile("board.TST");
  WriteFile(input, "|RECORD=Board|VERSION=3.00\n");
  Form1->ComboBox5->SetText(input);
  // Here the input already ends in .TST, so its trace path is the input itself; the read refuses
  // to open it and logs why.
  FinishBoardRead();
  EXPECT_EQ(ReadFile(input), "|RECORD=Board|VERSION=3.00\n");
  EXPECT_TRUE(HasLine(LogLines(), "cannot open file " + input + " (it is the input file); nothing was written"));
}

TEST_F(PostReadTest, TraceThatCannotBeCreatedIsReported) {
  const std::string input = ScratchFile("board.PCB");
  WriteFile(input, "x");
  std::filesystem::create_directory(ScratchFile("board.TST"));  // a folder in the way
  Form1->ComboBox5->SetText(input);
  FinishBoardRead();
  EXPECT_TRUE(
      HasLine(LogLines(), "cannot open file " + ScratchFile("board.TST") + " (it is a folder); nothing was written"));
}

TEST_F(PostReadTest, ResetBoardDataKeepsVersionAndFiducialList) {
  BoardInfo.Version = "3.00TRUE";
  BoardInfo.OriginX = 4;
  BoardInfo.Date = "d";
  FiducialList.emplace_back();
  ComponentList.emplace_back();
  PadList.emplace_back();
  TrackList.emplace_back();
  ArcList.emplace_back();
  CornerList.emplace_back();
  FeederList.emplace_back();
  Fiducial2Y = 3;
  FirstFiducialPending = SecondFiducialPending = false;
  PanelSettings.BoardSizeX = PanelSettings.BoardBottomLeftY = 7;
  Form1->Edit30->SetText("12.00");
  // ResetBoardData clears the lists, origin, date, fiducial coordinates and panel sizes, and sets
  // both pending flags again. It keeps the version, FiducialList and the size boxes' text.
  ResetBoardData();
  EXPECT_EQ(BoardInfo.Version, "3.00TRUE");
  EXPECT_EQ(FiducialList.size(), 1u);
  EXPECT_EQ(Form1->Edit30->Text(), "12.00");
  EXPECT_EQ(BoardInfo.OriginX, 0);
  EXPECT_TRUE(BoardInfo.Date.empty());
  EXPECT_TRUE(ComponentList.empty() && PadList.empty() && TrackList.empty() && ArcList.empty() &&
              CornerList.empty() && FeederList.empty());
  EXPECT_EQ(Fiducial2Y, 0);
  EXPECT_TRUE(FirstFiducialPending && SecondFiducialPending);
  EXPECT_EQ(PanelSettings.BoardSizeX, 0);
  EXPECT_EQ(PanelSettings.BoardBottomLeftY, 0);
}

// A broken outline or a wrong unit gave "   inf" or a 39-digit size in the
// boxes, which the panel writers then read back.
TEST_F(PostReadTest, BoardSizeBoxesShowOnlyUsableNumbers) {
  // 12345678 still shows in full, while 123456792 is refused like infinity and NaN; a refused size
  // is logged with six significant digits and set to 0.
  const struct {
    float size;
    const char* shown;
    const char* logged;  // nullptr: the size is shown as it is
  } cases[] = {
      {99.5f, " 99.50", nullptr},
      {12345678.0f, "12345678.00", nullptr},  // ten digits
      {123456792.0f, "  0.00", "1.23457e+08"},
      {std::numeric_limits<float>::max(), "  0.00", "3.40282e+38"},
      {std::numeric_limits<float>::infinity(), "  0.00", "inf"},
      {-std::numeric_limits<float>::infinity(), "  0.00", "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "  0.00", "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown + std::string(" for ") + std::to_string(c.size));
    // The log is emptied for each case so that LogLines holds only what this ShowBoardSize call
    // wrote.
    Form1->Memo1->Lines.Clear();
    PanelSettings.BoardSizeX = c.size;
    PanelSettings.BoardSizeY = 20;
    ShowBoardSize();
    EXPECT_EQ(Form1->Edit30->Text(), c.shown);
    EXPECT_EQ(Form1->Edit37->Text(), " 20.00");
    if (!c.logged) {
      EXPECT_TRUE(LogLines().empty());
      continue;
    }
    EXPECT_EQ(PanelSettings.BoardSizeX, 0);  // what the box shows is what the writers use
    EXPECT_EQ(LogLines(), std::vector<std::string>{"the board size read for PCB Board Size X is not a usable number (" +
                                                   std::string(c.logged) + " mm): it shows 0.00"});
  }
}

}  // namespace
