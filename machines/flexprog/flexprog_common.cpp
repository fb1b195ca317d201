#include "machines/flexprog/flexprog_common.h"

#include "app/board_text_log.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "outputs/output_common.h"

// The machine reads 180 as no turn at all; the files have always been
// written so, and the warning says what that does to a diode.
int FlexProgTurn(WriterRun& run, const T_Component& c) {
  const int degrees = WholeDegrees(run.FiniteOr0(c.Rotation));
  if (degrees == 270) return -90;
  if (degrees != 180) return degrees;
  LogBoardText("warning: part " + run.Designator(c) +
               ": turned 180 degrees is written as 0; a polarised part may come out reversed");
  return 0;
}
