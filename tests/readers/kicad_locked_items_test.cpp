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

class KicadLockedBoardTest : public BoardTest, public testing::WithParamInterface<LockedBoard> {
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

}  // namespace
