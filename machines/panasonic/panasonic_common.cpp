/*
 * Helpers shared by the Panasonic writers: the date lines of every header, the panel's board count
 * read from two form fields, texts made fit for bracketed or quoted fields, and the CM angle
 * turned a quarter from the CAD's.
 */
#include "machines/panasonic/panasonic_common.h"

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/output_common.h"
#include "outputs/panel_settings.h"
#include "outputs/panel_walk.h"

void WritePanasonicDates(OutputFile& out) {
  out.Write("CREATE=" + BoardInfo.Date + "/\n");
  out.Write("REVISE=" + BoardInfo.Date + "/\n");
}

int LoadPanasonicBoardCount() {
  PanelSettings.NoBoardsX = PanelWholeNumber(Form1->Edit18->Text());
  PanelSettings.NoBoardsY = PanelWholeNumber(Form1->Edit20->Text());
  return WalkedBoardCount();
}

std::string PanasonicField(WriterRun& run, std::string_view text, std::string_view part) {
  return run.FieldSafe(run.BoardText(text, part), "();", '_', part);
}

std::string PanasonicQuoted(WriterRun& run, std::string_view text, std::string_view part) {
  return run.QuotedField(run.BoardText(text, part), part);
}

int PanasonicCmBlockAngle(float rotation) { return WholeDegrees(rotation + 90.0f) % 360; }

int PanasonicCmPlacementAngle(float rotation) {
  const int angle = PanasonicCmBlockAngle(rotation);
  // This folds away half turns: a block angle of 270 becomes 90 and 180 becomes 0. Every other
  // angle is returned unchanged, including a negative one from a negative rotation.
  if (angle == 270) return 90;
  if (angle == 180) return 0;
  return angle;
}
