#include "outputs/panel_walk.h"

#include <algorithm>
#include <cmath>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/units.h"

long long PanelBoardCount() {
  const T_PanelSettings& panel = PanelSettings;
  if (panel.NoBoardsX <= 0 || panel.NoBoardsY <= 0) return 0;
  return static_cast<long long>(panel.NoBoardsX) * panel.NoBoardsY;
}

int WalkedBoardCount() { return static_cast<int>(std::min(PanelBoardCount(), kMaxPanelBoards)); }

void ForEachPanelBoard(StepRule rule, const std::function<void(const PanelBoard&)>& visit) {
  const T_PanelSettings& panel = PanelSettings;
  if (PanelBoardCount() > kMaxPanelBoards) {
    LogLine(Format("panel of %i x %i boards is too large: only the first %lld boards are written", panel.NoBoardsX,
                   panel.NoBoardsY, kMaxPanelBoards));
  }
  ForEachPanelBoardUpTo(rule, kMaxPanelBoards, visit);
}

void ForEachPanelBoardUpTo(StepRule rule, long long limit, const std::function<void(const PanelBoard&)>& visit) {
  const T_PanelSettings& panel = PanelSettings;
  double step_x = 0, step_y = 0;
  switch (rule) {
    case StepRule::GapAndSize:
      step_x = static_cast<double>(panel.GapX) + panel.BoardSizeX;
      step_y = static_cast<double>(panel.GapY) + panel.BoardSizeY;
      break;
    case StepRule::GapOnly:
      step_x = panel.GapX;
      step_y = panel.GapY;
      break;
    case StepRule::SizeOnly:
      step_x = panel.BoardSizeX;
      step_y = panel.BoardSizeY;
      break;
  }
  const long long most = std::min(limit, kMaxPanelBoards);
  long long written = 0;
  // The Origin Calculator's fields always load as numbers, but a board
  // size or corner that the reader left in the record (the POS block steps
  // by it without loading it) may not be one: such a position is 0, said
  // once per walk, so no block prints a position that is no number.
  bool not_finite_warned = false;
  auto finite = [&](double position) {
    if (std::isfinite(position)) return position;
    if (!not_finite_warned) {
      not_finite_warned = true;
      LogLine("warning: a panel board position that is not a number is written as 0");
    }
    return 0.0;
  };
  for (int r = 1; r <= panel.NoBoardsY; ++r) {
    for (int c = 1; c <= panel.NoBoardsX; ++c) {
      if (written++ >= most) return;
      PanelBoard board;
      board.row = r;
      board.column = c;
      // The first row and column lie at the origin whatever the step.
      board.exact_x = finite((c == 1 ? 0.0 : step_x * (c - 1)) + panel.Board1OriginX);
      board.exact_y = finite((r == 1 ? 0.0 : step_y * (r - 1)) + panel.Board1OriginY);
      // A wide panel of huge boards can step beyond the float range.
      board.x = StoreAsFloat(board.exact_x);
      board.y = StoreAsFloat(board.exact_y);
      visit(board);
    }
  }
}
