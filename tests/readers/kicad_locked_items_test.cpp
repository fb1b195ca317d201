// KiCad boards whose items the user locked. KiCad 6 and 7 write the word
// "locked" after an item's keyword, KiCad 8 on a "(locked yes)" group among
// its groups. Before, the board-graphics scan took either for the item's
// end: a locked outline was lost, and the ferris board saved locked gave
// "no component to place".
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

// The file as it would be written unlocked: every bare word "locked" and
// every "(locked yes)" or "(locked no)" group taken out with the blanks or
// line end before it. Quoted texts stay as they are.
std::string WithoutLockedMarks(const std::string& text) {
  static const std::string marks[] = {"locked", "(locked yes)", "(locked no)"};
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (quoted) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) out += text[++i];
      else if (c == '"') quoted = false;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      size_t j = i;
      while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      bool dropped = false;
      for (const std::string& mark : marks) {
        const size_t end = j + mark.size();
        const bool whole = end >= text.size() || text[end] == ' ' || text[end] == ')' || text[end] == '\n' ||
                           text[end] == '\r' || text[end] == '\t';
        if (text.compare(j, mark.size(), mark) == 0 && whole) {
          i = end;
          dropped = true;
          break;
        }
      }
      if (dropped) continue;
    }
    if (c == '"') quoted = true;
    out += c;
    ++i;
  }
  return out;
}

// Everything a read leaves: the parts, pads, tracks, arcs, outline corners,
// board size and log, one line each.
std::string WhatTheReadGave(const std::vector<std::string>& log) {
  std::ostringstream out;
  for (const T_Component& c : ComponentList)
    out << Format("part %s %s %s %.4f %.4f %.3f %d %d %.4f %.4f\n", c.Designator.c_str(), c.Pattern.c_str(),
                  c.Comment.c_str(), c.MidX, c.MidY, c.Rotation, c.is_top, c.is_throughhole, c.PadX, c.PadY);
  for (const T_Pad& p : PadList)
    out << Format("pad %s %s %.4f %.4f %.4f %.4f %.3f %d %s\n", p.Designator.c_str(), p.Name.c_str(), p.X, p.Y,
                  p.SizeX, p.SizeY, p.Rotation, p.is_throughhole, std::string(p.Layer).c_str());
  for (const T_Track& t : TrackList)
    out << Format("track %s %.4f %.4f %.4f %.4f %.3f\n", std::string(t.Layer).c_str(), t.X1, t.Y1, t.X2, t.Y2,
                  t.Width);
  for (const T_Arc& a : ArcList)
    out << Format("arc %s %.4f %.4f %.4f %.3f %.3f\n", std::string(a.Layer).c_str(), a.X, a.Y, a.Radius,
                  a.StartAngle, a.EndAngle);
  for (const T_Corner& c : CornerList) out << Format("corner %.4f %.4f\n", c.X, c.Y);
  out << Format("board %.4f %.4f\n", PanelSettings.BoardSizeX, PanelSettings.BoardSizeY);
  for (const std::string& line : log) out << "log " << line << '\n';
  return out.str();
}

struct LockedBoard {
  const char* file;  // in tests/data/kicad
  int parts, pads;
  float width, height;  // the board, mm
};

void PrintTo(const LockedBoard& board, std::ostream* out) { *out << board.file; }

class KicadLockedRead : public BoardTest {
 protected:
  std::string Read(const std::string& bytes) {
    ClearBoardLists();
    const size_t log_before = LogLines().size();
    Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
    ReadKicadPCB(bytes);
    const std::vector<std::string> log = LogLines();
    return WhatTheReadGave(std::vector<std::string>(log.begin() + static_cast<long>(log_before), log.end()));
  }
};

class KicadLockedBoardTest : public KicadLockedRead, public testing::WithParamInterface<LockedBoard> {};

TEST_P(KicadLockedBoardTest, ReadsAsItsUnlockedTwin) {
  const LockedBoard& board = GetParam();
  const std::string locked = ReadFile(TestDataPath(std::string("kicad/") + board.file));
  const std::string unlocked = WithoutLockedMarks(locked);
  ASSERT_NE(unlocked, locked);
  ASSERT_EQ(WithoutLockedMarks(unlocked), unlocked);

  const std::string twin = Read(unlocked);
  // The twin itself reads whole: its parts, pads and outline.
  EXPECT_EQ(static_cast<int>(ComponentList.size()), board.parts);
  EXPECT_EQ(static_cast<int>(PadList.size()), board.pads);
  EXPECT_NEAR(PanelSettings.BoardSizeX, board.width, 0.01);
  EXPECT_NEAR(PanelSettings.BoardSizeY, board.height, 0.01);

  EXPECT_EQ(Read(locked), twin);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, KicadLockedBoardTest,
    testing::Values(LockedBoard{"locked/kicad6_locked.kicad_pcb", 2, 4, 35, 25},
                    LockedBoard{"locked/kicad8_locked.kicad_pcb", 2, 4, 35, 25},
                    // KiCad 6 saved the KiCad 5 board after locking every item.
                    LockedBoard{"ferris_base_5.1.6_locked.kicad_pcb", 98, 424, 224.98f, 95.15f}),
    [](const testing::TestParamInfo<LockedBoard>& info) { return TestNameFrom(info.param.file); });

// tomu and TuxCon_Kitty_Rev_A saved by KiCad 6 twice, untouched and with
// every item locked, texts included ("(fp_text reference locked "C1" ...").
// Before, each part whose reference text was locked was named "locked" and
// took the value "locked": tomu's BOM listed "locked" for every part, on 9
// feeders instead of 14.
class KicadLockedTwinTest : public KicadLockedRead, public testing::WithParamInterface<LockedBoard> {
 protected:
  // What PROCESS leaves: its output files and the feeders.
  std::string WhatProcessGave(const std::string& file) {
    ProcessCopyOf("kicad/locked/" + file, "board.kicad_pcb");
    std::string outputs;
    for (const char* name : {"out.PRG", "out.PIK", "out.BOM", "out.CSV"})
      outputs += std::string(name) + "\n" + ReadFile(ScratchFile(name));
    for (const T_Feeder& f : FeederList)
      outputs += Format("feeder %d %s %s\n", f.FeederID, f.ComponentType.c_str(), f.DesignatorList.c_str());
    return outputs;
  }
};

TEST_P(KicadLockedTwinTest, ReadsAndProcessesAsItsUnlockedTwin) {
  const LockedBoard& board = GetParam();
  const std::string path = std::string("kicad/locked/") + board.file;
  const std::string unlocked = Read(ReadFile(TestDataPath(path + ".unlocked.kicad_pcb")));
  EXPECT_EQ(static_cast<int>(ComponentList.size()), board.parts);
  EXPECT_EQ(static_cast<int>(PadList.size()), board.pads);
  EXPECT_NEAR(PanelSettings.BoardSizeX, board.width, 0.01);
  EXPECT_NEAR(PanelSettings.BoardSizeY, board.height, 0.01);
  for (const T_Component& c : ComponentList) EXPECT_NE(c.Designator, "locked");
  EXPECT_EQ(Read(ReadFile(TestDataPath(path + ".locked.kicad_pcb"))), unlocked);

  const std::string processed = WhatProcessGave(std::string(board.file) + ".unlocked.kicad_pcb");
  EXPECT_NE(processed.find("feeder"), std::string::npos);
  EXPECT_EQ(WhatProcessGave(std::string(board.file) + ".locked.kicad_pcb"), processed);
}

INSTANTIATE_TEST_SUITE_P(KicadSix, KicadLockedTwinTest,
                         testing::Values(LockedBoard{"tomu", 17, 67, 13, 9.4f},
                                         LockedBoard{"TuxCon_Kitty_Rev_A", 24, 49, 66.294f, 50.292f}),
                         [](const testing::TestParamInfo<LockedBoard>& info) { return TestNameFrom(info.param.file); });

// Flags before a footprint's text or layer, in the layouts KiCad writes and
// as other tools join them onto one line.
TEST_F(KicadLockedRead, FlagsBeforeTextsAndLayersArePassedOver) {
  struct Case {
    const char* lines;  // a through-hole footprint's header, texts and pad
    const char* designator;
    const char* value;
    bool top;
  } cases[] = {
      // KiCad 6: "locked" after the kind, a text after it.
      {"(footprint \"P\" locked (layer \"F.Cu\")\n (at 10 10)\n"
       " (fp_text reference locked \"C1\" (at 0 0) (layer \"F.SilkS\"))\n"
       " (fp_text value locked \"100n\" (at 0 0) (layer \"F.Fab\"))\n"
       " (fp_text user locked \"locked\" (at 0 0) (layer \"F.Fab\"))\n",
       "C1", "100n", true},
      // KiCad 5: a text that reads "locked" (no text after it) is the text.
      {"(module P (layer F.Cu)\n (at 10 10)\n"
       " (fp_text reference J1 (at 0 0) (layer F.SilkS))\n"
       " (fp_text value locked (at 0 0) (layer F.Fab))\n"
       " (fp_text user locked (at 0 0) (layer F.Fab))\n",
       "J1", "locked", true},
      {"(footprint \"P\" (layer \"F.Cu\")\n (at 10 10)\n"
       " (fp_text reference locked locked (at 0 0) (layer \"F.SilkS\"))\n"
       " (fp_text value locked \"locked\" (at 0 0) (layer \"F.Fab\"))\n",
       "locked", "locked", true},
      // "(locked yes)" before the text.
      {"(footprint \"P\" (layer \"F.Cu\")\n (at 10 10)\n"
       " (fp_text reference (locked yes) \"R1\" (at 0 0) (layer \"F.SilkS\"))\n"
       " (fp_text value (locked no) \"10k\" (at 0 0) (layer \"F.Fab\"))\n",
       "R1", "10k", true},
      // KiCad 8's header groups, with the layer joined onto the flag's line.
      {"(footprint \"P\"\n (locked yes) (layer \"F.Cu\")\n (at 10 10)\n"
       " (property \"Reference\" \"J2\" (at 0 0) (layer \"F.SilkS\"))\n"
       " (property \"Value\" \"Conn\" (at 0 0) (layer \"F.Fab\"))\n",
       "J2", "Conn", true},
      {"(footprint \"P\"\n (locked no) (layer \"B.Cu\")\n (at 10 10)\n"
       " (property \"Reference\" \"J3\" (at 0 0) (layer \"B.SilkS\"))\n"
       " (property \"Value\" \"Conn\" (at 0 0) (layer \"B.Fab\"))\n",
       "J3", "Conn", false},
      {"(footprint \"P\" (locked yes) (layer \"B.Cu\")\n (at 10 10)\n"
       " (fp_text reference \"J4\" (at 0 0) (layer \"B.SilkS\"))\n"
       " (fp_text value \"Conn\" (at 0 0) (layer \"B.Fab\"))\n",
       "J4", "Conn", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Read(std::string("(kicad_pcb (version 20211014) (generator pcbnew)\n") + c.lines +
         " (pad \"1\" thru_hole circle (at 0 0) (size 1.7 1.7) (drill 1) (layers \"*.Cu\" \"*.Mask\"))\n)\n"
         "(gr_rect (start 0 0) (end 20 20) (layer \"Edge.Cuts\") (width 0.1))\n)\n");
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_EQ(ComponentList.front().Designator, c.designator);
    EXPECT_EQ(ComponentList.front().Comment, c.value);
    EXPECT_EQ(ComponentList.front().is_top, c.top);
  }
}

}  // namespace
