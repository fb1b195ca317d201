/*
 * Shows a TStringGrid in a Qt table view and passes the user's actions back to it. GridModel maps
 * each table index to grid coordinates by adding the fixed row and column counts, and reads fixed
 * row 0 and column 0 as header titles. GridView owns the model, paints the corner title, sizes
 * columns to their texts, and turns mouse, key, wheel and selection events into calls on the
 * grid's handlers, emitting UserEdited after each. Changes made on the grid side arrive through
 * ControlChange: Cells refreshes the data, GridShape resets the model, and Selection moves the
 * current cell without calling back into the grid.
 */
#include "gui/grid_view.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "gui/bindings.h"

GridModel::GridModel(TStringGrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const {
  // Fixed rows are headers, not data: RowCount 5 with FixedRows 1 gives 4 table rows; std::max
  // keeps a grid with only fixed rows at 0.
  return parent.isValid() ? 0 : std::max(grid_->RowCount() - grid_->FixedRows(), 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(grid_->ColCount() - grid_->FixedCols(), 0);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  // Every other role gets an empty value, so the view uses its own defaults for it.
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)) return {};
  const std::string& text = grid_->Cell(GridCol(index.column()), GridRow(index.row()));
  // A cut text is read whole in its tool tip; an empty cell shows none.
  if (role == Qt::ToolTipRole && text.empty()) return {};
  return QString::fromStdString(text);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    // With a fixed row, a column's title is its row-0 cell; without one, the columns are numbered
    // from 1.
    if (grid_->FixedRows() > 0) return QString::fromStdString(grid_->Cell(GridCol(section), 0));
    return section + 1;
  }
  if (grid_->FixedCols() > 0) return QString::fromStdString(grid_->Cell(0, GridRow(section)));
  return section + 1;
}

// Read on each call, so a grid that starts editing becomes editable without a model reset.
bool GridModel::Editable() const { return grid_->Editing; }

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (Editable()) flags |= Qt::ItemIsEditable;
  return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Edits are refused unless the grid is editing; an accepted edit is written straight into the
  // grid's cell.
  if (!index.isValid() || role != Qt::EditRole || !Editable()) return false;
  grid_->SetCell(GridCol(index.column()), GridRow(index.row()), value.toString().toStdString());
  emit UserEdited();
  return true;
}

void GridModel::CellsChanged() {
  // The whole range is marked changed, since the grid does not say which cells changed; the guard
  // avoids asking for index(-1, -1) on an empty grid.
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  // std::max keeps the header range valid when there are no columns or rows.
  emit headerDataChanged(Qt::Horizontal, 0, std::max(columnCount() - 1, 0));
  emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
}

void GridModel::ShapeChanged() {
  // The grid has already changed; the view only needs to ask again.
  beginResetModel();
  endResetModel();
}

GridView::GridView(TStringGrid* grid, QWidget* parent) : QTableView(parent), grid_(grid) {
  model_ = new GridModel(grid, this);
  setModel(model_);
  // Each row is one text line plus 6 pixels, and rows cannot be resized one by one.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setDefaultSectionSize(90);
  // The last column (the designator list of the feeder grids) takes what
  // room is left, so its long texts are not cut at the grid's design width.
  horizontalHeader()->setStretchLastSection(true);
  // The view's own corner button is blank; it shows the fixed column's title.
  corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  // The filter replaces the corner button's blank painting with the fixed column's title.
  if (corner_) corner_->installEventFilter(this);
  // The grid's RowSelect and RangeSelect flags choose the view's selection behaviour and mode.
  setSelectionBehavior(grid->RowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setSelectionMode(grid->RangeSelect ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
  // A grid becomes editable after it is shown (the feeder list once its
  // feeders are written); the model's flags decide cell by cell.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setMouseTracking(true);
  // Fitted at once so the first showing has widths; later fits wait for the event loop.
  FitColumns();
  connect(model_, &GridModel::UserEdited, this, &GridView::UserEdited);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    // showing_ is set while ShowSelection copies the grid's own cell into the view; without it the
    // grid's handler would run for a change the grid made itself.
    if (showing_ || !current.isValid()) return;
    const int col = model_->GridCol(current.column());
    const int row = model_->GridRow(current.row());
    grid_->SetCol(col);
    grid_->SetRow(row);
    // The selection shrinks to the one current cell, given in grid coordinates.
    grid_->SetSelection({col, row, col, row});
    if (grid_->OnSelectCell) grid_->OnSelectCell(col, row);
    emit UserEdited();
  });
}

QString GridView::CornerText() const {
  // A title is drawn only when the grid has both a fixed row and a fixed column.
  if (grid_->FixedCols() == 0 || grid_->FixedRows() == 0) return {};
  return QString::fromStdString(grid_->Cell(0, 0));
}

int GridView::TitleWidth(const QString& title) const {
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
  // The title's width plus the header margin on both sides and 8 pixels of air.
  return horizontalHeader()->fontMetrics().horizontalAdvance(title) + 2 * margin + 8;
}

// About 28 average characters of the view's font.
int GridView::ColumnLimit() const { return 28 * fontMetrics().averageCharWidth(); }

int GridView::CellTextWidth(const QString& text) const {
  // The style's text margin on both sides, the grid line and a little air.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return fontMetrics().horizontalAdvance(text) + 2 * margin + 5;
}

void GridView::ScheduleFit(bool narrow) {
  // A request to narrow is kept until the fit runs, so a shape change followed by a cell change
  // still narrows the columns.
  narrow_ = narrow_ || narrow;
  // Only one fit waits at a time, however many changes come before it.
  if (fit_pending_) return;
  fit_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Skipped if FitColumns already ran directly before the timer fired.
    if (fit_pending_) FitColumns();
  });
}

// The texts are measured in the first rows only: a list of 100,000
// components still appears at once, and its rows are alike.
constexpr int kMeasuredRows = 1000;

void GridView::FitColumns() {
  fit_pending_ = false;
  const int columns = model_->columnCount();
  const int rows = std::min(model_->rowCount(), kMeasuredRows);
  const int limit = ColumnLimit();
  for (int column = 0; column < columns; ++column) {
    const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    int wanted = TitleWidth(title);
    bool empty = title.isEmpty();
    // The last column stretches over what is left; its texts never push
    // the others aside.
    if (column + 1 < columns) {
      // Measuring stops once a column reaches the limit, since no longer text can widen it.
      for (int row = 0; row < rows && wanted < limit; ++row) {
        const QString text = QString::fromStdString(grid_->Cell(model_->GridCol(column), model_->GridRow(row)));
        if (text.isEmpty()) continue;
        empty = false;
        // Each text counts up to the limit: a 400-pixel text with a 224-pixel limit asks for 224.
        wanted = std::max(wanted, std::min(CellTextWidth(text), limit));
      }
    }
    // A column with nothing in it yet (a table still to be opened) keeps
    // a width that can be clicked into and typed in.
    if (empty) wanted = std::max(wanted, horizontalHeader()->defaultSectionSize());
    // Without narrow_, a column only grows.
    if (narrow_ || columnWidth(column) < wanted) setColumnWidth(column, wanted);
  }
  narrow_ = false;
  if (grid_->FixedCols() > 0) {
    const int designed = grid_->ColWidths.empty() ? 0 : grid_->ColWidths[0];
    // The row header keeps at least column 0's designed width and room for the corner title.
    verticalHeader()->setMinimumWidth(std::max(designed, TitleWidth(CornerText())));
  }
  // Repainted because the corner title may have changed with the cells.
  if (corner_) corner_->update();
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the button's own painting, so only this header section with the title
  // shows, sunken while pressed.
  if (watched != corner_ || event->type() != QEvent::Paint) return QTableView::eventFilter(watched, event);
  QStyleOptionHeader option;
  option.initFrom(corner_);
  option.rect = corner_->rect();
  option.text = CornerText();
  option.textAlignment = Qt::AlignCenter;
  option.position = QStyleOptionHeader::OnlyOneSection;
  option.orientation = Qt::Horizontal;
  if (corner_->isDown()) option.state |= QStyle::State_Sunken;
  QStylePainter painter(corner_);
  painter.drawControl(QStyle::CE_Header, option);
  return true;
}

void GridView::ShowSelection() {
  showing_ = true;
  // The index is invalid when the grid's current cell lies in the fixed area or outside the grid;
  // the view's selection then stays as it is.
  const QModelIndex current = model_->index(grid_->Row() - grid_->FixedRows(), grid_->Col() - grid_->FixedCols());
  if (current.isValid()) selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
  showing_ = false;
}

void GridView::ControlChanged(ControlChange change) {
  switch (change) {
    case ControlChange::Cells:
      model_->CellsChanged();
      ScheduleFit(false);
      break;
    case ControlChange::GridShape:
      model_->ShapeChanged();
      ScheduleFit(true);
      break;
    case ControlChange::Selection:
      ShowSelection();
      break;
    default:
      break;
  }
}

std::pair<int, int> GridView::CellAt(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return {-1, -1};
  return {model_->GridCol(index.column()), model_->GridRow(index.row())};
}

void GridView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  if (!grid_->OnMouseDown) return;
  // Mouse down gets both column and row; move and release pass the row only.
  const auto [col, row] = CellAt(event->position().toPoint());
  grid_->OnMouseDown(col, row);
  emit UserEdited();
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  if (!grid_->OnMouseMove) return;
  grid_->OnMouseMove(CellAt(event->position().toPoint()).second, event->buttons() != Qt::NoButton);
  emit UserEdited();
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (!grid_->OnMouseUp) return;
  grid_->OnMouseUp(CellAt(event->position().toPoint()).second);
  emit UserEdited();
}

void GridView::keyPressEvent(QKeyEvent* event) {
  // A key with no virtual code skips the grid's handler and goes to the table alone; Ctrl is
  // passed as a flag.
  const int key = VirtualKey(event->key());
  if (key && grid_->OnKeyDown) {
    grid_->OnKeyDown(key, event->modifiers() & Qt::ControlModifier);
    emit UserEdited();
  }
  QTableView::keyPressEvent(event);
}

void GridView::wheelEvent(QWheelEvent* event) {
  // 120 units make a notch, and smaller steps count as none: a delta of -240 gives -2, so
  // OnMouseWheelDown runs twice.
  const int notches = event->angleDelta().y() / 120;
  for (int i = 0; i < std::abs(notches); ++i) {
    const auto& handler = notches < 0 ? grid_->OnMouseWheelDown : grid_->OnMouseWheelUp;
    if (handler) handler();
  }
  QTableView::wheelEvent(event);
}
