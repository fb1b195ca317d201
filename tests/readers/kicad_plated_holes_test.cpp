// Which KiCad footprints are through-hole parts: those with a plated
// through-hole pad, wherever it stands among their pads, unless the footprint
// is marked SMD and has an SMD pad (thermal vias in an exposed pad, plated
// pegs of a connector). Unplated locating holes never decide it.
#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

class KicadPlatedHoleTest : public BoardTest {};

std::string Footprint(const std::string& reference, const std::string& attr, const std::vector<std::string>& pad_types) {
  std::string text = "  (module Lib:PART (layer F.Cu) (tedit 5A8D15A1)\n    (at 10 20)\n    (fp_text reference " +
                     reference + " (at 0 1) (layer F.SilkS))\n    (fp_text value PART (at 0 -1) (layer F.Fab))\n";
  if (!attr.empty()) text += "    (attr " + attr + ")\n";
  for (size_t i = 0; i < pad_types.size(); ++i) {
    const std::string& type = pad_types[i];
    const bool drilled = type != "smd";
    text += "    (pad " + std::to_string(i + 1) + " " + type + " circle (at " + std::to_string(i) + " 0) (size 1 1)" +
            (drilled ? " (drill 0.6) (layers *.Cu *.Mask))\n" : " (layers F.Cu F.Paste F.Mask))\n");
  }
  return text + "  )\n";
}

}  // namespace

TEST_F(KicadPlatedHoleTest, PlatedPadMakesTheFootprintThroughHoleUnlessMarkedSmdWithSmdPads) {
  struct Case {
    const char* what;
    const char* attr;
    std::vector<std::string> pads;
    bool through_hole;
  } cases[] = {
      // Before: the last pad decided, so a card socket ending in its
      // locating holes was through-hole and a header ending in an SMD
      // shield tab was not.
      {"SMD pads and unplated locating holes", "smd", {"smd", "smd", "np_thru_hole", "np_thru_hole"}, false},
      {"plated pads, then an SMD tab", "", {"thru_hole", "thru_hole", "smd"}, true},
      {"an SMD pad, then a plated one", "", {"smd", "thru_hole"}, true},
      {"plated pads in a footprint its library calls smd", "smd", {"thru_hole", "thru_hole"}, true},
      // Before: any plated hole made it through-hole, so SMD transistors with
      // thermal vias and SMD connectors with pegs were left out.
      {"an SMD exposed pad with plated thermal vias", "smd", {"smd", "smd", "smd", "thru_hole", "thru_hole"}, false},
      {"SMD pads and plated pegs, KiCad 6 flags after the mark", "smd exclude_from_bom", {"thru_hole", "smd"}, false},
      {"SMD pads and plated legs, marked through_hole", "through_hole", {"smd", "thru_hole"}, true},
      {"SMD pads in a footprint its library calls through_hole", "through_hole", {"smd", "smd"}, false},
      {"only unplated holes", "", {"np_thru_hole"}, false},
      {"no pads", "", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearBoardLists();
    Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
    ReadKicadPCB("(kicad_pcb (version 4) (host pcbnew 4.0.7)\n" + Footprint("J1", c.attr, c.pads) + ")\n");
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_EQ(ComponentList.front().is_throughhole, c.through_hole);
    EXPECT_EQ(ComponentList.front().Holesize, c.through_hole ? 10.0f : 0.0f);
  }
}

TEST_F(KicadPlatedHoleTest, NextFootprintDoesNotInheritThePlatedHole) {
  Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
  ReadKicadPCB("(kicad_pcb (version 4) (host pcbnew 4.0.7)\n" + Footprint("J1", "", {"thru_hole", "smd"}) +
               Footprint("U1", "", {"smd", "smd"}) + ")\n");
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_TRUE(ComponentList.front().is_throughhole);
  EXPECT_FALSE(ComponentList.back().is_throughhole);
}
