#include "readers/scan_kicad/kicad_board_finish.h"

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/finite_numbers.h"
#include "readers/scan_kicad/kicad_registers.h"

void EraseImaginaryComponents() { EraseImaginaryComponents(ComponentList.begin()); }

void EraseImaginaryComponents(std::list<T_Component>::iterator from) {
  for (auto it = from; it != ComponentList.end();) {
    if (it->Pattern.empty() && it->Comment.empty() && it->Designator.empty()) {
      it = ComponentList.erase(it);
      LogLine("Imaginery Component erased");
    } else {
      ++it;
    }
  }
}

void MoveKicadBoardToOutline() {
  DropNonFiniteOutlinePoints();
  float x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  bool first = true;
  for (const T_Corner& corner : CornerList) {
    float x = corner.X, y = -corner.Y;
    if (first) {
      x_min = x_max = x;
      y_min = y_max = y;
      first = false;
      continue;
    }
    if (x < x_min) x_min = x;
    if (y < y_min) y_min = y;
    if (x > x_max) x_max = x;
    if (y > y_max) y_max = y;
  }
  auto move = [&](float& x, float& y) {
    x -= x_min;
    y = -y - y_min;
  };
  for (T_Component& c : ComponentList) {
    move(c.MidX, c.MidY);
    move(c.PadX, c.PadY);
    move(c.MinX, c.MinY);
    move(c.MaxX, c.MaxY);
    move(c.RefX, c.RefY);
  }
  // Millions of outline lines in blocks of a few hundred bytes spread over
  // the heap: the walk waits on memory unless it asks for the blocks ahead.
  constexpr size_t kTracksAhead = 32;
  const size_t tracks = TrackList.size();
  for (size_t i = 0; i < tracks; ++i) {
    if (i + kTracksAhead < tracks) __builtin_prefetch(&TrackList[i + kTracksAhead], 1);
    T_Track& t = TrackList[i];
    move(t.X1, t.Y1);
    move(t.X2, t.Y2);
  }
  for (T_Pad& p : PadList) move(p.X, p.Y);
  for (T_Arc& a : ArcList) move(a.X, a.Y);
  // The fiducial slots hold pad positions in the file's frame; they move
  // with everything else so that the writers see them on the board.
  float* slots[3][2] = {{&Fiducial1X, &Fiducial1Y}, {&Fiducial2X, &Fiducial2Y}, {&Fiducial3X, &Fiducial3Y}};
  for (int i = 0; i < 3; ++i)
    if (kicad::FiducialSlotSet[i]) move(*slots[i][0], *slots[i][1]);

  // Without an outline there is no extent: the size stays 0 x 0.
  PanelSettings.BoardBottomLeftX = 0;
  PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX = x_max - x_min;
  PanelSettings.BoardSizeY = y_max - y_min;
  ShowBoardSize();
}
