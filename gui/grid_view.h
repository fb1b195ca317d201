// A string grid shown through a table model: only the rows on screen are
// drawn, so a grid of 100,000 rows appears at once. The grid's fixed row and
// column are the table's headers; the fixed column's title (row 0 of
// column 0) is drawn in the header corner.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

class QAbstractButton;

#include "platform/controls.h"

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(TStringGrid* grid, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  bool Editable() const;
  void CellsChanged();
  void ShapeChanged();
  // Grid coordinates (col, row) of a table index, and back.
  int GridCol(int column) const { return column + grid_->FixedCols(); }
  int GridRow(int row) const { return row + grid_->FixedRows(); }

 signals:
  void UserEdited();

 private:
  TStringGrid* grid_;
};

class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(TStringGrid* grid, QWidget* parent = nullptr);
  TStringGrid* Grid() const { return grid_; }
  GridModel* Model() const { return model_; }
  void ControlChanged(ControlChange change);
  // The title of the fixed column; empty for a grid without one.
  QString CornerText() const;
  // The widest a column grows to show its texts; longer texts are cut and
  // read whole in the cell's tool tip.
  int ColumnLimit() const;
  // The width a column needs for this text of one of its cells.
  int CellTextWidth(const QString& text) const;

 signals:
  void UserEdited();

 protected:
  // The grid's own mouse and key events, after the view has moved its
  // selection (keys before), in grid coordinates.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The wheel zooms the board view and still scrolls the grid.
  void wheelEvent(QWheelEvent* event) override;

 private:
  // (col, row) of the cell under a point; -1 for each when none.
  std::pair<int, int> CellAt(const QPoint& point) const;
  void ShowSelection();
  // Column widths follow the texts once the event loop comes round, so a
  // grid filled cell by cell is measured once.
  void ScheduleFit(bool narrow);
  // Each column but the last as wide as its title and texts, up to the
  // limit; the last takes the room left. Columns only widen unless
  // `narrow_` was asked for (a new shape: new contents), so a width the
  // user gave while editing stays.
  void FitColumns();
  int TitleWidth(const QString& title) const;
  bool eventFilter(QObject* watched, QEvent* event) override;
  TStringGrid* grid_;
  GridModel* model_;
  QAbstractButton* corner_ = nullptr;
  bool showing_ = false;
  bool fit_pending_ = false;
  bool narrow_ = true;
};
