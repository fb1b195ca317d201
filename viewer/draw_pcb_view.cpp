// Records the board read last for the PCB Viewer page and writes the pad
// view file beside the input.
#include "viewer/draw_pcb_view.h"

#include "app/form1.h"
#include "app/window_command.h"
#include "model/c_format.h"
#include "model/commit/commit.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "outputs/output_common.h"
#include "platform/hosts.h"
#include "readers/side_file.h"
#include "viewer/board_recorder.h"
#include "viewer/view_state.h"

namespace {

const char kViewer[] = "PCB Viewer";

}  // namespace

std::optional<CommandEnding> DrawPCBView() {
  TForm1& form = *Form1;
  const uint32_t start = GetTickCount();
  Viewer.ViewScale = 1.0;
  for (TScrollBar* bar : {form.ScrollBarH, form.ScrollBarV}) {
    bar->SetPosition(0);
    bar->SetRange(kScrollMin, kScrollMax);
    // The steps of the scale just set, so the arrows move the new view as
    // far as they did at this scale before.
    SetStepsForScale(bar, Viewer.ViewScale);
  }
  form.DoubleBuffered = true;
  Viewer.Picture.reset();
  Viewer.BoardDrawn = true;

  const T_PanelSettings& board = PanelSettings;
  Viewer.ViewExtentX = PictureUnits(static_cast<double>(board.BoardBottomLeftX) - board.BoardSizeX);
  Viewer.ViewCentreX = PictureUnits(-(static_cast<double>(board.BoardSizeX) + board.BoardBottomLeftX) * 0.5);
  Viewer.ViewExtentY = PictureUnits(static_cast<double>(board.BoardSizeY) - board.BoardBottomLeftY);
  Viewer.ViewCentreY = PictureUnits((static_cast<double>(board.BoardSizeY) + board.BoardBottomLeftY) * 0.5);
  Viewer.ViewOffsetX = Viewer.ViewCentreX;
  Viewer.ViewOffsetY = Viewer.ViewCentreY;

  // The pad view file; the board is drawn whether or not it can be written
  // (OpenSideFile logs why not, and never writes over the input). Without a
  // board read whole it would be the header alone over the last board's.
  const std::string input = BoardInputPath();
  SplitFilePath(input, BasePath);
  OutputFile pad_view;
  const std::string pad_view_name = BasePath + ".PAD";
  std::optional<CommandEnding> unwritten;
  CommandEnding why = CommandEnding::NoBoard;
  if (!HasBoardForOutputs(&why)) {
    unwritten = why;
  } else if (!OpenSideFile(pad_view, input, pad_view_name)) {
    const bool board_file = pad_view.OpenError() == kFileReadError || SideFileIsInput(input, pad_view_name);
    unwritten = board_file ? CommandEnding::RefusedOverBoardFile : CommandEnding::NotWritten;
  }
  const bool writing = !unwritten;
  if (writing) {
    LogLine("generating Pad View file...");
    SetStatus("generating Pad View file...");
  }

  RecordOptions options;
  options.Filter = form.ComboBox1->ItemIndex();
  options.LayerColours = Viewer.LayerColours;
  options.LogPixelsX = Viewer.LogPixelsX;
  options.LogPixelsY = Viewer.LogPixelsY;
  Viewer.Picture = RecordBoard(options, writing ? &pad_view : nullptr);
  form.PaintBox1->Repaint();

  const std::string took = FastFormat("VOROzuvav took: %i ms to draw", static_cast<int>(GetTickCount() - start));
  SetStatus(took);
  LogLine(took);
  if (writing) CloseOutputOrLog(pad_view);
  return unwritten;
}

void RunDrawCommand() {
  RunWindowCommand(
      [] {
        const std::optional<CommandEnding> unwritten = DrawPCBView();
        Form1->PaintBox1->Repaint();
        if (unwritten)
          ShowCommandEnding(kViewer, *unwritten);
        else
          CommitBoardOutputs(kViewer);
      },
      [] { ShowCommandEnding(kViewer, CommandEnding::Stopped); });
}
