// The walk over the boards of a panel that every panel block and every
// machine writer with board records shares: rows outer, columns inner, board
// numbers growing along X first from the board-1 corner.
#pragma once

#include <functional>

enum class StepRule {
  GapAndSize,  // one board to the next: the gap plus the board size
  GapOnly,     // the gap alone (the formats that call the gap the pitch)
  SizeOnly,    // the board size alone
};

struct PanelBoard {
  int row, column;          // from 1
  double exact_x, exact_y;  // before rounding to float
  float x, y;               // in millimetres, as the formats print them
};

// A panel typed as thousands by thousands would write billions of boards;
// no machine takes more than this many.
constexpr long long kMaxPanelBoards = 100000;

// NoBoardsX x NoBoardsY of PanelSettings; 0 when either is below 1.
long long PanelBoardCount();
// The boards the walk visits: PanelBoardCount, at most kMaxPanelBoards.
int WalkedBoardCount();

// Visits the boards of PanelSettings as they stand (the caller loads them
// first). A panel beyond kMaxPanelBoards is cut there with one log line.
void ForEachPanelBoard(StepRule rule, const std::function<void(const PanelBoard&)>& visit);
// The same walk stopped after `limit` boards (never more than
// kMaxPanelBoards) and without a log line: for a format whose table holds a
// fixed number of boards, which reports itself what it leaves out.
void ForEachPanelBoardUpTo(StepRule rule, long long limit, const std::function<void(const PanelBoard&)>& visit);
