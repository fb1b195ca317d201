// Plain-data controls of the main form. They hold what the window shows
// (texts, check states, grid cells, visibility) so that the whole pipeline
// runs without a display; the Qt front end listens to their changes and
// shows them, and pushes a user's edits back through the setters.
//
// Two rules the rest of the program relies on:
//  - setting a value from code never fires the control's change event; only
//    the User* calls (what the window calls for a user's action) do;
//  - every setter notifies listeners, so the window is always in step.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/strings.h"

enum class ControlChange {
  Text,
  Caption,
  Visible,
  Enabled,
  Checked,
  Items,
  ItemIndex,
  Lines,
  Cells,
  GridShape,   // row or column count, fixed rows or columns
  Selection,
  Bounds,
  Picture,
  ActivePage,
  TabVisible,
  Hint,
  ReadOnly,
  Position,  // a scroll bar's position, range or steps
  Repaint,   // a paint box asks to be painted again
};

class TControl {
 public:
  using Listener = std::function<void(TControl&, ControlChange)>;

  explicit TControl(std::string name) : name_(std::move(name)) {}
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { SetAndNotify(visible_, visible, ControlChange::Visible); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { SetAndNotify(enabled_, enabled, ControlChange::Enabled); }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { SetAndNotify(hint_, std::move(hint), ControlChange::Hint); }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

  // Returns a handle for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int handle);

 protected:
  void Notify(ControlChange change);
  template <typename T>
  void SetAndNotify(T& field, T value, ControlChange change) {
    if (field == value) return;
    field = std::move(value);
    Notify(change);
  }

 private:
  std::string name_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::vector<std::pair<int, Listener>> listeners_;
  int next_handle_ = 1;
};

// A control with a caption: labels, buttons, check boxes, tab pages, panels.
class TCaptionControl : public TControl {
 public:
  TCaptionControl(std::string name, std::string caption)
      : TControl(std::move(name)), caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { SetAndNotify(caption_, std::move(caption), ControlChange::Caption); }

 private:
  std::string caption_;
};

class TLabel : public TCaptionControl {
 public:
  using TCaptionControl::TCaptionControl;
};

class TPanel : public TCaptionControl {
 public:
  using TCaptionControl::TCaptionControl;
  // Colours as 0xRRGGBB; a negative colour is the window's own.
  int Color = -1;
  int FontColor = -1;
  std::vector<TPanel*> Children;  // panels shown inside this one, in order
};

class TGroupBox : public TCaptionControl {
 public:
  using TCaptionControl::TCaptionControl;
};

class TButton : public TCaptionControl {
 public:
  using TCaptionControl::TCaptionControl;
  std::function<void()> OnClick;
  // Default buttons answer Enter, cancel buttons Esc, on their page.
  bool Default = false;
  bool Cancel = false;
  void Click() {
    if (OnClick && Enabled()) OnClick();
  }
};

class TBitBtn : public TButton {
 public:
  using TButton::TButton;
};

class TCheckBox : public TCaptionControl {
 public:
  using TCaptionControl::TCaptionControl;
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { SetAndNotify(checked_, checked, ControlChange::Checked); }
  std::function<void()> OnClick;
  // A user's click: toggles and fires OnClick.
  void UserClick() {
    SetChecked(!checked_);
    if (OnClick) OnClick();
  }

 private:
  bool checked_ = false;
};

class TEdit : public TControl {
 public:
  TEdit(std::string name, std::string text) : TControl(std::move(name)), text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { SetAndNotify(text_, std::move(text), ControlChange::Text); }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only) { SetAndNotify(read_only_, read_only, ControlChange::ReadOnly); }
  int MaxLength = 0;  // 0: no limit
  std::function<void()> OnChange;
  // A user's typing: sets the text and fires OnChange.
  void UserEdit(std::string text) {
    SetText(std::move(text));
    if (OnChange) OnChange();
  }

 private:
  std::string text_;
  bool read_only_ = false;
};

class TMaskEdit : public TEdit {
 public:
  using TEdit::TEdit;
  std::string EditMask;
  bool UpperCase = false;  // typed letters are turned into capitals
};

class TComboBox : public TControl {
 public:
  TComboBox(std::string name, std::string text) : TControl(std::move(name)), text_(std::move(text)) {
    Items.SetChangeHook([this] { Notify(ControlChange::Items); });
  }
  TStrings Items;
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { SetAndNotify(text_, std::move(text), ControlChange::Text); }
  int ItemIndex() const { return item_index_; }
  // From code: selects an entry (or none for an index out of range) and
  // shows it as the text; fires no event.
  void SetItemIndex(int index);
  std::function<void()> OnChange;
  // A user's choice from the list: selects and fires OnChange.
  void UserSelect(int index) {
    SetItemIndex(index);
    if (OnChange) OnChange();
  }
  // A user's typing into the edit part.
  void UserEdit(std::string text) {
    SetText(std::move(text));
    if (OnChange) OnChange();
  }

 private:
  std::string text_;
  int item_index_ = -1;
};

// A memo holds the newest kBytes of its lines (TStrings::Bytes): a window
// kept open all day shows the last runs' logs, not every run's.
class TMemo : public TControl {
 public:
  static constexpr uint64_t kBytes = 32ull << 20;
  explicit TMemo(std::string name) : TControl(std::move(name)) {
    Lines.SetByteBound(kBytes);
    Lines.SetChangeHook([this] { Notify(ControlChange::Lines); });
  }
  TStrings Lines;
  bool ReadOnly = false;
};

class TStatusBar : public TControl {
 public:
  explicit TStatusBar(std::string name) : TControl(std::move(name)) {}
  const std::string& SimpleText() const { return text_; }
  void SetSimpleText(std::string text) { SetAndNotify(text_, std::move(text), ControlChange::Text); }
  bool SimplePanel = true;
  struct Panel {
    std::string Text;
    int Width = 50;
  };
  std::vector<Panel> Panels;  // shown when SimplePanel is false

 private:
  std::string text_;
};

struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

// A string grid: cells addressed (column, row) as the class library does.
// Reading a cell outside the grid gives an empty text; writing one is
// ignored, so a bad column index in a file never corrupts the grid.
class TStringGrid : public TControl {
 public:
  explicit TStringGrid(std::string name);

  int ColCount() const { return col_count_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedCols() const { return fixed_cols_; }
  int FixedRows() const { return fixed_rows_; }
  void SetFixedCols(int count);
  void SetFixedRows(int count);

  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, std::string text);
  // One row's cells (a copy), and a whole row at once.
  std::vector<std::string> RowCells(int row) const;
  void SetRowCells(int row, const std::vector<std::string>& cells);
  // Every row at once: a table read apart from the grid takes its place
  // whole, so a read that stops first leaves the grid as it was. The rows
  // are made as wide as the first; the rows before are freed here.
  void ReplaceRows(std::vector<std::vector<std::string>> rows);
  void InsertRow(int row);   // an empty row before row
  void DeleteRow(int row);
  void Clear();              // every cell empty, counts kept
  // The bytes of every cell's text, kept as cells change: a command asks
  // it at every start.
  uint64_t TextBytes() const { return text_bytes_; }

  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row);
  void SetCol(int col);
  const TGridRect& Selection() const { return selection_; }
  void SetSelection(const TGridRect& selection);

  bool EditorMode = false;
  bool DefaultDrawing = true;
  bool Editing = true;          // cells may be edited by the user
  bool RangeSelect = true;
  bool RowSelect = false;
  std::vector<int> ColWidths;   // empty: default widths

  // Several cells changed at once; listeners get one Cells notice at the end.
  void BeginUpdate() { ++update_depth_; }
  void EndUpdate();

  std::function<void(int col, int row)> OnSelectCell;
  // The user's mouse and keys on the grid; col and row are -1 when the
  // pointer is on no cell. A move reports whether a button is held.
  std::function<void(int col, int row)> OnMouseDown;
  std::function<void(int row, bool button_held)> OnMouseMove;
  std::function<void(int row)> OnMouseUp;
  std::function<void(int key, bool ctrl)> OnKeyDown;
  // The mouse wheel over the grid, one call per notch; the grid scrolls
  // as well.
  std::function<void()> OnMouseWheelDown;
  std::function<void()> OnMouseWheelUp;

 private:
  void CellsChanged();
  int col_count_ = 5;
  int fixed_cols_ = 1;
  int fixed_rows_ = 1;
  std::vector<std::vector<std::string>> rows_;
  uint64_t text_bytes_ = 0;
  int row_ = 1, col_ = 1;
  TGridRect selection_{1, 1, 1, 1};
  int update_depth_ = 0;
  bool pending_cells_ = false;
};

// Keeps a grid's update open for one scope. A command that throws while it
// fills the cells still ends the update, so the grid does not stay frozen
// with its notices held back.
class TGridUpdate {
 public:
  explicit TGridUpdate(TStringGrid* grid) : grid_(grid), throws_before_(std::uncaught_exceptions()) {
    grid_->BeginUpdate();
  }
  // A listener may throw from the held notice as it would from EndUpdate.
  // While a throw already leaves the scope, a second one would end the
  // program, so the grid then ends its update quietly.
  ~TGridUpdate() noexcept(false) {
    if (std::uncaught_exceptions() == throws_before_) {
      grid_->EndUpdate();
      return;
    }
    try {
      grid_->EndUpdate();
    } catch (...) {
    }
  }
  TGridUpdate(const TGridUpdate&) = delete;
  TGridUpdate& operator=(const TGridUpdate&) = delete;

 private:
  TStringGrid* grid_;
  int throws_before_;
};

// A decoded picture: 8-bit RGB rows, no padding. Empty when width is 0.
struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;
  bool Empty() const { return Width == 0 || Height == 0; }
};

class TImage : public TControl {
 public:
  explicit TImage(std::string name) : TControl(std::move(name)) {}
  const TPicture& Picture() const { return picture_; }
  void SetPicture(TPicture picture) {
    picture_ = std::move(picture);
    Notify(ControlChange::Picture);
  }
  bool Stretch = false;

 private:
  TPicture picture_;
};

class TPaintBox : public TControl {
 public:
  explicit TPaintBox(std::string name) : TControl(std::move(name)) {}
  std::function<void()> OnPaint;
  bool Opaque = false;  // the background is not erased before a paint
  // Asks the window to paint the box again.
  void Repaint() { Notify(ControlChange::Repaint); }
};

// Steps are plain ints: a step larger than the range simply reaches its end.
class TScrollBar : public TControl {
 public:
  explicit TScrollBar(std::string name) : TControl(std::move(name)) {}
  int Min = 0, Max = 100, LargeChange = 1, SmallChange = 1;
  int Position() const { return position_; }
  // From code: a changed position runs OnChange, as the class library's bar
  // does, and shows in the window.
  void SetPosition(int position);
  void SetRange(int min, int max);
  void SetSteps(int small_step, int large_step);
  // A user's move of the thumb.
  void UserSetPosition(int position) { SetPosition(position); }
  std::function<void()> OnChange;

 private:
  int position_ = 0;
};

class TTabSheet : public TCaptionControl {
 public:
  // A page's own visible flag is clear until the page control shows it.
  TTabSheet(std::string name, std::string caption) : TCaptionControl(std::move(name), std::move(caption)) {
    SetVisible(false);
  }
  // Whether the page has a tab in the page control (TabVisible) and the
  // page's own visible flag, which the page control sets while the page is
  // active; the two are separate, as the key handler reads the latter.
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool visible) { SetAndNotify(tab_visible_, visible, ControlChange::TabVisible); }
  int PageIndex = 0;

 private:
  bool tab_visible_ = true;
};

class TPageControl : public TControl {
 public:
  explicit TPageControl(std::string name) : TControl(std::move(name)) {}
  std::vector<TTabSheet*> Pages;
  TTabSheet* ActivePage() const { return active_; }
  // From code: no event. The page's own visible flag follows the active page.
  void SetActivePage(TTabSheet* page);
  std::function<void()> OnChange;
  // The user only reaches a page that has a tab; "Tray setup" and
  // "Fiducial List" stay hidden whatever key or call asks for them.
  void UserSelectPage(TTabSheet* page) {
    if (page && !page->TabVisible()) return;
    SetActivePage(page);
    if (OnChange) OnChange();
  }

 private:
  TTabSheet* active_ = nullptr;
};

class TMenuItem : public TCaptionControl {
 public:
  TMenuItem(std::string name, std::string caption, std::string shortcut = {})
      : TCaptionControl(std::move(name), std::move(caption)), ShortCut(std::move(shortcut)) {}
  std::string ShortCut;  // "Ctrl+X", "Ins", "Del" ... empty: none
  bool RadioItem = false;
  bool Checked = false;
  std::vector<TMenuItem*> Items;
  std::function<void()> OnClick;
  void Click() {
    if (OnClick && Enabled()) OnClick();
  }
};

// Open and save dialogs. Execute asks the file-dialog host (the Qt dialog in
// the window, a script in tests); true when the user chose a file, which is
// then in FileName, with FilterIndex set to the chosen filter (1-based).
class TOpenDialog {
 public:
  explicit TOpenDialog(std::string name, bool save = false) : name_(std::move(name)), save_(save) {}
  const std::string& Name() const { return name_; }
  bool IsSave() const { return save_; }
  std::string FileName;
  std::string Filter;      // "Text (*.txt)|*.txt|All (*.*)|*.*"
  int FilterIndex = 1;
  std::string InitialDir;
  std::string DefaultExt;
  std::string Title;
  bool Execute();

 private:
  std::string name_;
  bool save_;
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(std::string name) : TOpenDialog(std::move(name), true) {}
};
