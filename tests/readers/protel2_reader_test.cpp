// The Protel 2.x ("PCB FILE 6") reader on boards written by hand: origin,
// keep-out outline, components with the big-pad rule, fiducials, the pad
// list, and files cut short.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "protel_test_support.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

class Protel2ReaderTest : public BoardTest {
 protected:
  // Reads the board as the run does (the post-read step follows) beside a
  // copy of it in the scratch folder.
  void Read(const std::string& bytes, const std::string& name = "board.PCB") {
    const std::string input = ScratchFile(name);
    WriteFile(input, bytes);
    Form1->ComboBox5->SetText(input);
    StartReadOutcome();
    ReadProtel2PCB(bytes);
    FinishBoardRead();
  }
  void ReadFixture(const std::string& name) { Read(ReadFile(TestDataPath("protel2/" + name)), name); }
  static const T_Component& Named(const std::string& designator) {
    for (const T_Component& c : ComponentList)
      if (c.Designator == designator) return c;
    ADD_FAILURE() << designator;
    static const T_Component none;
    return none;
  }
};

TEST_F(Protel2ReaderTest, ReadsTheBoardRelativeToItsKeepOutCorner) {
  ReadFixture("board.PCB");
  EXPECT_FALSE(ReadFailed());
  // NETDEF ends the read: the part after it is not read.
  ASSERT_EQ(ComponentList.size(), 4u);
  EXPECT_FLOAT_EQ(BoardInfo.OriginX, 25.4f);
  EXPECT_FLOAT_EQ(BoardInfo.OriginY, 25.4f);
  EXPECT_EQ(Form1->Edit30->Text(), "101.60");
  EXPECT_EQ(Form1->Edit37->Text(), " 76.20");

  const T_Component& q1 = Named("Q1");
  EXPECT_EQ(q1.ID, 1);
  EXPECT_EQ(q1.Pattern, "DPAK");
  EXPECT_EQ(q1.Comment, "IRF540N");
  EXPECT_EQ(q1.Layer, "TOP");
  EXPECT_TRUE(q1.is_top);
  EXPECT_FLOAT_EQ(q1.Rotation, 90);
  EXPECT_TRUE(q1.BigPad);
  EXPECT_NEAR(q1.MidX, 30.48, 1e-4);  // on the big pad
  EXPECT_NEAR(q1.MidY, 25.4, 1e-4);
  EXPECT_NEAR(q1.PadX, 20.32, 1e-4);  // pad "1"

  // Whole texts, whatever their length.
  const T_Component& header = Named("CONNECTOR_LONG_DESIGNATOR_X1");
  EXPECT_EQ(header.Pattern, "CONN_HEADER_2X20_LONG_PATTERN_NAME_MORE");
  EXPECT_EQ(header.Comment, "Header with a comment longer than thirty-one characters");
  EXPECT_EQ(header.Layer, "MUL");
  EXPECT_TRUE(header.is_throughhole);
  EXPECT_NEAR(header.MidX, 52.07, 1e-4);
  EXPECT_NEAR(header.SizeX, 2.54 + 1.524, 1e-4);

  const T_Component& mark = Named("M1");
  EXPECT_EQ(mark.Layer, "BOTTOM");
  EXPECT_FALSE(mark.is_top);

  // No pads: the reference point is the centre.
  const T_Component& test_point = Named("TP1");
  EXPECT_NEAR(test_point.MidX, 88.9, 1e-4);
  EXPECT_NEAR(test_point.MidY, 63.5, 1e-4);
  EXPECT_EQ(test_point.SizeX, 0);

  ASSERT_EQ(PadList.size(), 8u);
  EXPECT_EQ(PadAt(2).Name, "GND1");
  EXPECT_EQ(PadAt(2).Designator, "CONNECTOR_LONG_DESIGNATOR_X1");
  EXPECT_EQ(PadAt(4).ComponentIndex, 3);
  EXPECT_EQ(PadAt(5).Designator, "fid1");  // a free pad is named by itself
  EXPECT_EQ(PadAt(5).ComponentIndex, 3);
  // In file order: component pad "FIDX", free pad "fid1", then "FID3"
  // replaced by "Fid4"; "PAD9" is no fiducial.
  EXPECT_NEAR(Fiducial1X, 76.2, 1e-4);
  EXPECT_NEAR(Fiducial1Y, 12.7, 1e-4);
  EXPECT_NEAR(Fiducial2X, 5.08, 1e-4);
  EXPECT_NEAR(Fiducial3X, 96.52, 1e-4);
  EXPECT_NEAR(Fiducial3Y, 5.08, 1e-4);
  EXPECT_FALSE(FirstFiducialPending || SecondFiducialPending);

  // The CT on layer 1 adds nothing; the overlay track, the arc and the
  // keep-out rectangle (moved with the board) stay.
  ASSERT_EQ(ArcList.size(), 1u);
  EXPECT_EQ(ArcList.front().Layer, "TOPOVERLAY");
  EXPECT_NEAR(ArcList.front().Radius, 2.54, 1e-4);
  EXPECT_FLOAT_EQ(ArcList.front().EndAngle, 180);
  ASSERT_EQ(TrackList.size(), 5u);
  EXPECT_EQ(TrackAt(0).Layer, "KEEPOUT");
  EXPECT_NEAR(TrackAt(0).X1, 0, 1e-4);
  EXPECT_EQ(TrackAt(4).Layer, "TOPOVERLAY");
  EXPECT_EQ(TrackAt(4).ComponentIndex, 1);

  const std::vector<std::string> log = LogLines();
  EXPECT_TRUE(HasLine(log, "Keepout Tracks:  25.40,  25.40, 127.00,  25.40"));
  EXPECT_TRUE(HasLine(log, "Board Keepout layer Bottom left hand corner is within 0.5 mm of the Board Origin"));
  EXPECT_TRUE(HasLine(log, "File has: 116 lines of code"));
  EXPECT_EQ(ReadFile(ScratchFile("board.PAD")), ReadFile(TestDataPath("protel2/board.PAD.expected")));
}

TEST_F(Protel2ReaderTest, WithoutTheBigPadOptionThePartSitsMidwayBetweenItsPads) {
  Form1->CheckBox10->SetChecked(false);
  ReadFixture("board.PCB");
  const T_Component& q1 = Named("Q1");
  EXPECT_FALSE(q1.BigPad);
  EXPECT_NEAR(q1.MidX, 25.4, 1e-4);
  EXPECT_NEAR(q1.SizeX, 10.16 + 1.0, 1e-4);
}

TEST_F(Protel2ReaderTest, WithoutKeepOutsTheDefaultsOriginHoldsInTenths) {
  ReadFixture("no_keepout.PCB");
  EXPECT_FLOAT_EQ(BoardInfo.OriginX, 2.54f);
  ASSERT_EQ(PadList.size(), 1u);
  EXPECT_NEAR(PadAt(0).X, 63.5, 1e-4);  // 66.04 mm in the file
  EXPECT_NEAR(ComponentAt(0).MidX, 63.5, 1e-4);
  const std::vector<std::string> log = LogLines();
  EXPECT_TRUE(HasLine(log, "We have no KeepOutLayer tracks so we cannot calculate the boardoutline"));
  EXPECT_TRUE(HasLine(log, "Also we cannot calculate the board size, this will have to be hand entered!"));
  EXPECT_EQ(Form1->Edit30->Text(), "  0.00");
  EXPECT_EQ(Form1->Edit37->Text(), "  0.00");
  EXPECT_FALSE(ReadFailed());
}

TEST_F(Protel2ReaderTest, ReadingTwiceOrAfterAMovedBoardGivesTheSameBoard) {
  const std::string bytes = ReadFile(TestDataPath("protel2/board.PCB"));
  Read(bytes);
  const std::list<T_Component> components = ComponentList;
  const std::list<T_Pad> pads = PadList;
  auto same_board = [&] {
    ASSERT_EQ(ComponentList.size(), components.size());
    for (auto a = ComponentList.cbegin(), b = components.cbegin(); a != ComponentList.cend(); ++a, ++b) {
      EXPECT_EQ(a->Designator, b->Designator);
      EXPECT_EQ(a->MidX, b->MidX) << a->Designator;
      EXPECT_EQ(a->MidY, b->MidY) << a->Designator;
    }
    ASSERT_EQ(PadList.size(), pads.size());
    for (auto a = PadList.cbegin(), b = pads.cbegin(); a != PadList.cend(); ++a, ++b) EXPECT_EQ(a->X, b->X);
    EXPECT_EQ(Form1->Edit30->Text(), "101.60");
  };
  Read(bytes);
  same_board();
  // A board whose version moves it to its outline corner was read before.
  BoardInfo.Version = "5.00TRUE";
  PanelSettings.BoardBottomLeftX = 7;
  PanelSettings.BoardBottomLeftY = 9;
  Read(bytes);
  same_board();
}

// The end of the file anywhere ends the read with what was read and one
// line; a number line that does not scan skips its record only.
TEST_F(Protel2ReaderTest, CutAndBrokenFilesEndTheReadWithALine) {
  const std::string board = ReadFile(TestDataPath("protel2/board.PCB"));
  struct Case {
    const char* name;
    std::string bytes;
    size_t components;
  } cases[] = {
      {"cut inside a COMP block", board.substr(0, board.find("GND2")), 2},
      {"cut before ENDPCB", board.substr(0, board.find("NETDEF")), 4},
      {"cut before DEFAULTS", "PCB FILE 6\nheader\n", 0},
      {"binary", std::string("PCB FILE 6\n\0\x01\xff\x7f COMP\n\x80\x90\n", 24), 0},
      {"a 100 kB line", "PCB FILE 6\nheader\nDEFAULTS\n" + std::string(100000, '7') + " 1\nCOMP\n", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Read(c.bytes);
    EXPECT_TRUE(ReadFailed()) << c.name;
    EXPECT_EQ(ComponentList.size(), c.components) << c.name;
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("the file ends early") == 0; }),
              1)
        << c.name;
  }
  // "GND1"'s number line broken: that pad only is left out.
  std::string broken = board;
  broken.replace(broken.find("3000000 3000000 60000"), 7, "3000x00");
  SetUp();
  Read(broken);
  EXPECT_FALSE(ReadFailed());
  EXPECT_EQ(PadList.size(), 7u);
  EXPECT_EQ(PadAt(2).Name, "GND2");
  EXPECT_TRUE(HasLine(LogLines(), "Line 75: the numbers of the CP record do not scan; the record is skipped"));
}

// Each pad of a component holds a copy of its designator: a designator of
// a good part of the file, copied into each of many pads, counts one item
// per 32 bytes against the budget of two million items. Past it, pads are
// not placed.
TEST_F(Protel2ReaderTest, LongDesignatorCopiedIntoEveryPadIsBudgeted) {
  auto component = [](const std::string& designator, int pads) {
    std::string block = "COMP\r\nRC0805\r\n0 0 1000000 1000000 0 0 0 0 0 0 0 90\r\n0\r\n0\r\n" + designator +
                        "\r\n0\r\n0\r\n10k\r\n";
    for (int pad = 0; pad < pads; ++pad)
      block += "CP\r\n0 0 " + std::to_string(1000000 + 80000 * pad) +
               " 1000000 60000 80000 2 0 0 0 0 0 0 0 0 1 0 0 90\r\n" + std::to_string(pad + 1) + "\r\n";
    return block + "ENDCOMP\r\n";
  };
  const std::string designator(2'000'000, 'D');
  Read("PCB FILE 6\r\nboard\r\nDEFAULTS\r\n0 0\r\n" + component(designator, 40) + component("R2", 2) +
       "ENDPCB\r\n");
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(PadList.size(), 31u);  // 31 pads of 1 + 62,500 items fit in two million
  for (const T_Pad& pad : PadList) EXPECT_EQ(pad.Designator, designator);
  EXPECT_TRUE(HasLine(LogLines(), "Warning: more than 2000000 pads and outline items to place; " + designator +
                                      " and the parts after it keep their place without them"));
}

}  // namespace
