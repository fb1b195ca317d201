#include "feeders/feeder_readback.h"

#include <utility>
#include <vector>

#include "app/form1.h"
#include "feeders/table_rows.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "outputs/filler_banks.h"
#include "platform/controls.h"

namespace {

// Where the feeder grid's columns stand, by their titles; -1 when absent.
struct FeederGridColumns {
  int Feeder = -1, Comment = -1, Pattern = -1, Rotation = -1;
  int TypeWithHead = -1, Head = -1;
  int YamahaType = -1, Height = -1, BigPad = -1, Clicks = -1, Lower = -1, Check = -1;
  int Cost = -1, Designators = -1;
};

int FindTitle(const TStringGrid& grid, const char* title) {
  for (int col = 0; col < grid.ColCount(); ++col)
    if (grid.Cell(col, 0) == title) return col;
  return -1;
}

// The "Type" title stands twice when both groups are shown: each group's
// one is the column right before its second title.
int TypeBefore(const TStringGrid& grid, int col) {
  return col > 0 && grid.Cell(col - 1, 0) == "Type" ? col - 1 : -1;
}

FeederGridColumns FindFeederGridColumns(const TStringGrid& grid) {
  FeederGridColumns c;
  c.Feeder = FindTitle(grid, "Feeder");
  c.Comment = FindTitle(grid, "Comment");
  c.Pattern = FindTitle(grid, "Pattern");
  c.Rotation = FindTitle(grid, "Rotation");
  c.Head = FindTitle(grid, "Head");
  c.TypeWithHead = TypeBefore(grid, c.Head);
  c.Height = FindTitle(grid, "Height");
  c.YamahaType = TypeBefore(grid, c.Height);
  c.BigPad = FindTitle(grid, "BigPad");
  c.Clicks = FindTitle(grid, "Clicks");
  c.Lower = FindTitle(grid, "Lower");
  c.Check = FindTitle(grid, "Check");
  c.Cost = FindTitle(grid, "Cost");
  c.Designators = FindTitle(grid, "Designator List");
  return c;
}

// The cell's leading whole number, 0 when there is none; read as the
// library and tray tables read theirs.
int CellInteger(const TStringGrid& grid, int col, int row) { return ::CellInteger(grid.Cell(col, row)); }

void ReadIntegerCell(const TStringGrid& grid, int col, int row, int& field) {
  if (col >= 0) field = CellInteger(grid, col, row);
}

// One key for a (comment, pattern) pair: the comment's length goes first,
// so that "ab" + "c" and "a" + "bc", both "abc" when joined, stay apart.
std::string CommentPatternKey(const std::string& comment, const std::string& pattern) {
  return std::to_string(comment.size()) + ':' + comment + pattern;
}

// The first grid row of each trimmed (comment, pattern) pair, as a walk down
// the grid from the top finds it.
KeyedTextMap<int> IndexFeederRows(const TStringGrid& grid, const FeederGridColumns& columns) {
  KeyedTextMap<int> first_rows;
  for (int row = 1; row < grid.RowCount(); ++row)
    first_rows.try_emplace(CommentPatternKey(TrimBlanks(grid.Cell(columns.Comment, row)),
                                             TrimBlanks(grid.Cell(columns.Pattern, row))),
                           row);
  return first_rows;
}

int FindFeederRow(const KeyedTextMap<int>& first_rows, const T_Feeder& feeder) {
  if (feeder.Components.empty() || !feeder.Components.front()) return -1;
  const T_Component& first = *feeder.Components.front();
  const auto it = first_rows.find(CommentPatternKey(TrimBlanks(first.Comment), TrimBlanks(first.Pattern)));
  return it == first_rows.end() ? -1 : it->second;
}

void ReadFeederRow(const TStringGrid& grid, const FeederGridColumns& columns, int row, T_Feeder& feeder) {
  // The feeder cell holds a number, or a bank text for the bank-named
  // machines; both give the slot.
  const int number = columns.Feeder >= 0 ? FeederSlotFromText(grid.Cell(columns.Feeder, row)) : feeder.FeederID;
  for (T_Component* component : feeder.Components)
    if (component) component->ID = number;
  feeder.FeederID = number;
  // Rotations are whole degrees on every machine this grid feeds.
  if (columns.Rotation >= 0) feeder.Rotation = static_cast<float>(CellInteger(grid, columns.Rotation, row));
  if (columns.Head >= 0) {
    ReadIntegerCell(grid, columns.TypeWithHead, row, feeder.TYPE);
    ReadIntegerCell(grid, columns.Head, row, feeder.Head);
    feeder.FeederIndex = number - 1;
  }
  // With both groups shown, the machine-parameter group's Type decides.
  ReadIntegerCell(grid, columns.YamahaType, row, feeder.TYPE);
  ReadIntegerCell(grid, columns.Height, row, feeder.Height);
  if (columns.BigPad >= 0) feeder.BigPad = grid.Cell(columns.BigPad, row).find('y') != std::string::npos;
  ReadIntegerCell(grid, columns.Clicks, row, feeder.PCNT);
  ReadIntegerCell(grid, columns.Lower, row, feeder.LCNT);
  ReadIntegerCell(grid, columns.Check, row, feeder.SLV);
  if (columns.Cost >= 0) feeder.Cost = static_cast<float>(CellDecimal(grid.Cell(columns.Cost, row)));
  if (columns.Designators >= 0) feeder.DesignatorList = grid.Cell(columns.Designators, row);
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void SaveGridtoNew_T_Feeder(TStringGrid* grid) {
  SetStatus("SaveGridtoNew_T_Feeder");
  if (!grid) return;
  grid->EditorMode = true;
  const FeederGridColumns columns = FindFeederGridColumns(*grid);
  if (columns.Comment < 0 || columns.Pattern < 0) {
    LogLine("Feeder grid has no Comment and Pattern columns: feeders unchanged");
    return;
  }
  // Every feeder finds its row before any number changes, so swapping two
  // feeder numbers in the grid gives each feeder's components its own new
  // number.
  const KeyedTextMap<int> first_rows = IndexFeederRows(*grid, columns);
  std::vector<std::pair<T_Feeder*, int>> matches;
  for (auto& feeder : FeederList) {
    const int row = FindFeederRow(first_rows, feeder);
    if (row >= 1) matches.emplace_back(&feeder, row);
  }
  for (const auto& [feeder, row] : matches) ReadFeederRow(*grid, columns, row, *feeder);
  LogLine(Format("Feeders read back from the grid: %zu of %zu", matches.size(), FeederList.size()));
}
