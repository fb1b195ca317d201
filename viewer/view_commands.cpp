// The PCB Viewer page's commands: start-up, zoom, full view, pan, the
// scroll bars and the viewer keys. They change only the view state; the
// recorded board is replayed by every paint.
#include <algorithm>

#include "app/form1.h"
#include "app/window_command.h"
#include "platform/keys.h"
#include "viewer/draw_pcb_view.h"
#include "viewer/view_state.h"

ViewState Viewer;

ScrollSteps StepsForScale(int min, int max, double scale) {
  const double range = static_cast<double>(max) - min;
  return {static_cast<int>(range * 0.05 / scale), static_cast<int>(range * 0.2 / scale)};
}

void SetStepsForScale(TScrollBar* bar, double scale) {
  const ScrollSteps steps = StepsForScale(bar->Min, bar->Max, scale);
  bar->SetSteps(steps.Small, steps.Large);
}

namespace {

void SetStepsForScale(TForm1& form) {
  for (TScrollBar* bar : {form.ScrollBarH, form.ScrollBarV}) SetStepsForScale(bar, Viewer.ViewScale);
}

void Pan(TForm1& form, TScrollBar* bar, int direction) {
  const long long target = static_cast<long long>(bar->Position()) + static_cast<long long>(direction) * bar->SmallChange;
  bar->SetPosition(static_cast<int>(std::clamp<long long>(target, bar->Min, bar->Max)));
  form.DoubleBuffered = true;
  form.PaintBox1->Repaint();
}

// The offset of a bar position: the bar's whole travel moves the view by
// one board size to either side.
double ScrollShift(const TScrollBar& bar, int32_t extent) {
  return 2.0 * extent * bar.Position() / (static_cast<double>(bar.Max) - bar.Min);
}

}  // namespace

void TForm1::InitializePanel() {
  Viewer = ViewState{};
  const std::pair<TPanel*, int> panels[] = {{TCol, 0}, {BCol, 1}, {TOCol, 2}, {BOCol, 3},
                                            {BGCol, 4}, {KOCol, 5}, {MLCol, 6}};
  for (const auto& [panel, index] : panels) {
    panel->Color = Viewer.LayerColours[index].Packed();
    // Black letters on the light aqua, white on the others.
    panel->FontColor = panel == BOCol ? colours::Black.Packed() : colours::White.Packed();
  }
  for (TScrollBar* bar : {ScrollBarH, ScrollBarV}) {
    bar->SetRange(kScrollMin, kScrollMax);
    bar->SetPosition(0);
  }
  SetStepsForScale(*this);
  DoubleBuffered = true;
  PaintBox1->Opaque = true;
}

void TForm1::ZoomIn1Click(TMenuItem* sender) {
  if (sender == In1)
    Viewer.ViewScale *= 2.0;
  else if (sender == Out1)
    Viewer.ViewScale *= 0.5;
  else
    return;
  Viewer.ViewScale = std::clamp(Viewer.ViewScale, kMinViewScale, kMaxViewScale);
  SetStepsForScale(*this);
  PaintBox1->Repaint();
}

void TForm1::Full1Click() {
  Viewer.ViewScale = 1.0;
  Viewer.ViewOffsetX = Viewer.ViewCentreX;
  Viewer.ViewOffsetY = Viewer.ViewCentreY;
  ScrollBarH->SetPosition(0);
  ScrollBarV->SetPosition(0);
  SetStepsForScale(*this);
  DoubleBuffered = true;
  PaintBox1->Repaint();
}

void TForm1::Left1Click() { Pan(*this, ScrollBarH, -1); }
void TForm1::Right1Click() { Pan(*this, ScrollBarH, 1); }
void TForm1::Up1Click() { Pan(*this, ScrollBarV, -1); }
void TForm1::Down1Click() { Pan(*this, ScrollBarV, 1); }

void TForm1::ScrollBarHChange() {
  if (!Viewer.BoardDrawn) return;
  Viewer.ViewOffsetX = Viewer.ViewCentreX + ScrollShift(*ScrollBarH, Viewer.ViewExtentX);
  PaintBox1->Repaint();
}

void TForm1::ScrollBarVChange() {
  if (!Viewer.BoardDrawn) return;
  Viewer.ViewOffsetY = Viewer.ViewCentreY - ScrollShift(*ScrollBarV, Viewer.ViewExtentY);
  PaintBox1->Repaint();
}

void TForm1::ViewerKeyDown(int key) {
  // Only while the board is in front: arrows in a grid on another page
  // must not pan a view nobody sees.
  if (PageControl1->ActivePage() != TabSheet5) return;
  switch (key) {
    case VK_RIGHT: Right1Click(); break;
    case VK_LEFT: Left1Click(); break;
    case VK_DOWN: Down1Click(); break;
    case VK_UP: Up1Click(); break;
    case VK_PRIOR: ZoomIn1Click(In1); break;
    case VK_NEXT: ZoomIn1Click(Out1); break;
    case VK_HOME: Full1Click(); break;
    default: break;
  }
}

void TForm1::StringGrid1WheelDown() { ZoomIn1Click(In1); }
void TForm1::StringGrid1Wheelup() { ZoomIn1Click(Out1); }

void TForm1::DrawButtonClick() { RunDrawCommand(); }
