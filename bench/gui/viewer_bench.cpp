// The board view on a large board: recording the lists into the picture
// (with the pad view file), and painting it at full view and zoomed in.
// Targets in a release build: recording under 200 ms, a paint of the full
// view under 50 ms, zoomed in 16x under 16 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

#include "app/form1.h"
#include "gui/board_canvas.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "viewer/draw_pcb_view.h"
#include "viewer/view_state.h"

namespace {

// Components on a 4 mm grid, each with four pads, two tracks and an arc.
void MakeViewerBoard(int components) {
  ResetForm1();
  Form1->InitializePanel();
  ComponentList.clear();
  PadList.clear();
  TrackList.clear();
  ArcList.clear();
  FiducialList.clear();
  const int per_row = 100;
  for (int i = 0; i < components; ++i) {
    const float x = 4.0f * (i % per_row) + 2, y = 4.0f * (i / per_row) + 2;
    T_Component part;
    part.Designator = Format("R%d", i + 1);
    part.MidX = x;
    part.MidY = y;
    part.Rotation = static_cast<float>((i % 8) * 45);
    part.Layer = "TOP";
    ComponentList.push_back(part);
    for (int p = 0; p < 4; ++p) {
      T_Pad pad;
      pad.X = x + (p % 2 ? 0.8f : -0.8f);
      pad.Y = y + (p / 2 ? 0.8f : -0.8f);
      pad.SizeX = pad.SizeY = 0.6f;
      pad.Shape = p == 3 ? "ROUND" : "RECTANGLE";
      pad.Layer = p == 3 ? "MULTILAYER" : "TOP";
      pad.Name = std::to_string(p + 1);
      PadList.push_back(pad);
    }
    T_Track track;
    track.X1 = x - 1.5f;
    track.Y1 = y - 1.5f;
    track.X2 = x + 1.5f;
    track.Y2 = y - 1.5f;
    track.Layer = "TOPOVERLAY";
    TrackList.push_back(track);
    track.Y1 = track.Y2 = y + 1.5f;
    TrackList.push_back(track);
    T_Arc arc;
    arc.X = x;
    arc.Y = y;
    arc.Radius = 1.2f;
    arc.EndAngle = 180;
    arc.Layer = "TOPOVERLAY";
    ArcList.push_back(arc);
  }
  PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX = 4.0f * per_row;
  PanelSettings.BoardSizeY = 4.0f * ((components + per_row - 1) / per_row);
  const auto folder = std::filesystem::temp_directory_path() / "quorvantel_viewer_bench";
  std::filesystem::create_directories(folder);
  Form1->ComboBox5->SetText((folder / "board.kicad_pcb").string());
  NoteBoardReadWhole(Form1->ComboBox5->Text());  // the pad file is written, as after PROCESS
}

void BM_ViewerRecordsBoard(benchmark::State& state) {
  MakeViewerBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DrawPCBView();
    benchmark::DoNotOptimize(Viewer.Picture->Primitives.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ViewerRecordsBoard)->Arg(10000)->Unit(benchmark::kMillisecond);

// range(1): zoom steps from the whole board: 0 and 1 go straight into
// pixels, 4 (16x) through the painter.
void BM_ViewerPaints(benchmark::State& state) {
  MakeViewerBoard(static_cast<int>(state.range(0)));
  DrawPCBView();
  for (int i = 0; i < state.range(1); ++i) Form1->ZoomIn1Click(Form1->In1);
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    BoardCanvas::PaintView(painter, image.width(), image.height());
  }
}
BENCHMARK(BM_ViewerPaints)->Args({10000, 0})->Args({10000, 1})->Args({10000, 4})->Unit(benchmark::kMillisecond);

}  // namespace
