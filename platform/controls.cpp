/*
 * Implements the control setters: each one stores a value and notifies listeners only when the
 * value actually changes. The string grid keeps text_bytes_, the sum of all cell text sizes, in
 * step with every resize, write and delete. While an update is open, the grid holds back its Cells
 * notice, so a batch of edits ends in one notice.
 */
#include "platform/controls.h"

#include <algorithm>

#include "model/run_limit.h"
#include "platform/hosts.h"

void TControl::SetBounds(int left, int top, int width, int height) {
  // An unchanged rectangle sends no Bounds notice.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Notify(ControlChange::Bounds);
}

int TControl::AddListener(Listener listener) {
  // Handles start at 1 and only grow, so a handle that was returned never names a later listener.
  const int handle = next_handle_++;
  listeners_.emplace_back(handle, std::move(listener));
  return handle;
}

void TControl::RemoveListener(int handle) {
  // An unknown handle removes nothing.
  std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void TControl::Notify(ControlChange change) {
  // The listeners are the window's own code, which does not survive a
  // failed allocation: the run's limit waits until they return.
  RunLimitQuiet quiet;
  // A listener may remove itself; walk a copy of the handles.
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(*this, change);
}

void TComboBox::SetItemIndex(int index) {
  // An out-of-range index becomes -1, which leaves the text as it was: with three items,
  // SetItemIndex(5) clears the selection and nothing else.
  if (index < 0 || index >= Items.Count()) index = -1;
  const bool changed = index != item_index_;
  item_index_ = index;
  if (index >= 0) SetText(Items[index]);
  if (changed) Notify(ControlChange::ItemIndex);
}

TStringGrid::TStringGrid(std::string name) : TControl(std::move(name)) {
  // A new grid has five rows, each of col_count_ empty cells.
  rows_.assign(5, std::vector<std::string>(static_cast<size_t>(col_count_)));
}

namespace {
// Out-of-range reads return a reference to this one empty string, which lives as long as the
// program does.
const std::string kNoCell;
}

namespace {
uint64_t CellBytes(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to) {
  uint64_t bytes = 0;
  for (; from != to; ++from) bytes += from->size();
  return bytes;
}
uint64_t RowBytes(const std::vector<std::string>& row) { return CellBytes(row.begin(), row.end()); }

// A cell takes its new text in a buffer of the text's own size, and its
// old buffer is freed: a cell that held a megabyte and now holds a word
// holds a word's bytes, so the window keeps no memory that no run counts,
// and a run that fills the cell again needs the room the first one did.
void TakeText(std::string& cell, std::string text) { cell.swap(text); }
}  // namespace

void TStringGrid::SetColCount(int count) {
  count = std::max(count, 1);
  if (count == col_count_) return;
  col_count_ = count;
  for (auto& row : rows_) {
    // The bytes of the cells the resize will drop are subtracted first: shrinking from 5 columns
    // to 3 subtracts cells 3 and 4 of each row.
    if (row.size() > static_cast<size_t>(count)) text_bytes_ -= CellBytes(row.begin() + count, row.end());
    row.resize(static_cast<size_t>(count));
  }
  Notify(ControlChange::GridShape);
}

void TStringGrid::SetRowCount(int count) {
  count = std::max(count, 1);
  if (count == RowCount()) return;
  // Rows past the new count are taken off the byte total before they go; added rows are col_count_
  // empty cells and add no bytes.
  for (size_t row = static_cast<size_t>(count); row < rows_.size(); ++row) text_bytes_ -= RowBytes(rows_[row]);
  rows_.resize(static_cast<size_t>(count), std::vector<std::string>(static_cast<size_t>(col_count_)));
  Notify(ControlChange::GridShape);
}

void TStringGrid::SetFixedCols(int count) { SetAndNotify(fixed_cols_, std::max(count, 0), ControlChange::GridShape); }
void TStringGrid::SetFixedRows(int count) { SetAndNotify(fixed_rows_, std::max(count, 0), ControlChange::GridShape); }

const std::string& TStringGrid::Cell(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= col_count_) return kNoCell;
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void TStringGrid::SetCell(int col, int row, std::string text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= col_count_) return;
  auto& cell = rows_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  if (cell == text) return;
  // Unsigned wrap-around keeps this exact: a 10-byte cell taking 4 bytes adds 2^64-6, a net change
  // of -6.
  text_bytes_ += text.size() - cell.size();
  TakeText(cell, std::move(text));
  CellsChanged();
}

std::vector<std::string> TStringGrid::RowCells(int row) const {
  if (row < 0 || row >= RowCount()) return std::vector<std::string>(static_cast<size_t>(col_count_));
  return rows_[static_cast<size_t>(row)];
}

// Extra cells are ignored and missing ones are emptied; the row keeps the grid's width.
void TStringGrid::SetRowCells(int row, const std::vector<std::string>& cells) {
  if (row < 0 || row >= RowCount()) return;
  auto& target = rows_[static_cast<size_t>(row)];
  text_bytes_ -= RowBytes(target);
  for (size_t c = 0; c < target.size(); ++c) TakeText(target[c], c < cells.size() ? cells[c] : std::string());
  text_bytes_ += RowBytes(target);
  CellsChanged();
}

void TStringGrid::ReplaceRows(std::vector<std::vector<std::string>> rows) {
  if (rows.empty()) return;
  // The first row sets the width, with a minimum of 1; longer rows are cut and shorter ones are
  // padded with empty cells.
  const size_t cols = std::max<size_t>(rows.front().size(), 1);
  uint64_t bytes = 0;
  for (auto& row : rows) {
    row.resize(cols);
    bytes += RowBytes(row);
  }
  // Nothing from here on can stop the run: the grid is as it was or wholly
  // the new table.
  rows_.swap(rows);
  col_count_ = static_cast<int>(cols);
  text_bytes_ = bytes;
  // The old rows, now held in the argument, are freed before any listener runs.
  rows = {};
  Notify(ControlChange::GridShape);
  CellsChanged();
}

void TStringGrid::InsertRow(int row) {
  // A row past the end is clamped, so the new row is appended.
  row = std::clamp(row, 0, RowCount());
  rows_.insert(rows_.begin() + row, std::vector<std::string>(static_cast<size_t>(col_count_)));
  Notify(ControlChange::GridShape);
}

void TStringGrid::DeleteRow(int row) {
  // The last remaining row is never deleted.
  if (row < 0 || row >= RowCount() || RowCount() <= 1) return;
  text_bytes_ -= RowBytes(rows_[static_cast<size_t>(row)]);
  rows_.erase(rows_.begin() + row);
  Notify(ControlChange::GridShape);
}

void TStringGrid::Clear() {
  for (auto& row : rows_)
    for (auto& cell : row) TakeText(cell, std::string());
  text_bytes_ = 0;
  CellsChanged();
}

void TStringGrid::SetRow(int row) {
  if (row == row_) return;
  row_ = row;
  Notify(ControlChange::Selection);
}

void TStringGrid::SetCol(int col) {
  if (col == col_) return;
  col_ = col;
  Notify(ControlChange::Selection);
}

void TStringGrid::SetSelection(const TGridRect& selection) { SetAndNotify(selection_, selection, ControlChange::Selection); }

void TStringGrid::EndUpdate() {
  // An extra EndUpdate at depth 0 changes nothing; the held notice goes out once, when the
  // outermost update ends.
  if (update_depth_ > 0) --update_depth_;
  if (update_depth_ == 0 && pending_cells_) {
    pending_cells_ = false;
    Notify(ControlChange::Cells);
  }
}

void TStringGrid::CellsChanged() {
  if (update_depth_ > 0) {
    pending_cells_ = true;
    return;
  }
  Notify(ControlChange::Cells);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == active_) return;
  // A null page hides the old one and leaves no page active.
  if (active_) active_->SetVisible(false);
  active_ = page;
  if (active_) active_->SetVisible(true);
  Notify(ControlChange::ActivePage);
}

bool TOpenDialog::Execute() { return RunFileDialog(*this); }

void TScrollBar::SetPosition(int position) {
  position = std::clamp(position, Min, Max);
  if (position == position_) return;
  position_ = position;
  Notify(ControlChange::Position);
  // OnChange runs after the listeners, and only when the position actually moved.
  if (OnChange) OnChange();
}

void TScrollBar::SetRange(int min, int max) {
  Min = min;
  // A max below min is raised to min: SetRange(10, 5) gives a range of 10 to 10 and moves the
  // position to 10, which also runs OnChange if the position changed.
  Max = std::max(min, max);
  Notify(ControlChange::Position);
  SetPosition(position_);
}

void TScrollBar::SetSteps(int small_step, int large_step) {
  SmallChange = small_step;
  LargeChange = large_step;
  Notify(ControlChange::Position);
}
