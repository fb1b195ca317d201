// Completion of one footprint, shared by both KiCad board readers.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "outputs/output_common.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_registers.h"

namespace {

bool IsStartDesignator(const std::string& designator) { return designator.compare(0, 5, "XCXCX") == 0; }

void StoreModule(const std::string& name) {
  using namespace kicad;
  // "XCXCX" is the reader's start value: no footprint has been read yet.
  if (IsStartDesignator(CurrentDesignator)) return;
  if (CurrentDesignator.compare(0, 5, "REF**") == 0 && Form1->CheckBox28->Checked()) return;
  // "%s  %s  %s  %6.3f  %6.3f  %g ": designator, value, name, position and
  // orientation; one line per footprint, so without printf.
  std::string log_line = CurrentDesignator + "  " + CurrentComment + "  " + name + "  ";
  AppendFixed(log_line, CurrentPosX, 6, 3);
  log_line += "  ";
  AppendFixed(log_line, CurrentPosY, 6, 3);
  log_line += "  ";
  AppendKicadAngle(log_line, CurrentOrientation);
  log_line += ' ';
  if (CurrentDesignator == "MIRE") {
    CornerList.push_back(T_Corner{CurrentPosX, CurrentPosY});
    LogBoardText(log_line);
    return;
  }
  // The side is the footprint's own layer; a reader that has none (older
  // files) falls back to the layer word read last.
  const std::string& layer = CurrentModuleLayer.empty() ? CurrentLayer.str() : CurrentModuleLayer;
  T_Component& c = kicad::ComponentNodes.EmplaceBack(ComponentList);
  c.ID = 1;
  c.Designator = CurrentDesignator;
  c.Comment = CurrentComment;
  c.Pattern = name;
  c.Layer = layer;
  c.is_top = layer == "TOP";
  c.is_throughhole = ModuleIsThroughHole();
  c.MidX = c.RefX = c.MinX = c.MaxX = CurrentPosX;
  c.MidY = c.RefY = c.MinY = c.MaxY = CurrentPosY;
  c.Rotation = CurrentOrientation;
  c.PadX = FirstPadX;
  c.PadY = FirstPadY;
  c.PadSizeX = FirstPadSizeX;
  c.PadSizeY = FirstPadSizeY;
  c.PadArea = 100.0f;
  c.Holesize = c.is_throughhole ? 10.0f : 0.0f;
  c.BigPad = false;
  LogBoardText(log_line);
}

// A module's texts are its own: whatever its completion stored, the next
// module starts without them, so a module that gives none (a "MIRE" target,
// a skipped "REF**" module) has none, and a long value is never logged
// again for every module after it. The start designator stays, so that
// what comes before the first footprint's texts is still no part.
void ForgetModuleTexts() {
  using namespace kicad;
  if (!IsStartDesignator(CurrentDesignator)) CurrentDesignator.clear();
  CurrentPattern.clear();
  CurrentComment.clear();
}

}  // namespace

void FinishKicadModule(OutputFile& trace, const std::string& name) {
  TraceLine(trace, "$EndMODULE " + name);
  StoreModule(name);
  ForgetModuleTexts();
}
