/*
 * Builds the Qt widget tree for each of Form1's tab pages. Build picks the page by comparing it
 * with the form's tab sheets and records it in building_, so Btn files each button under that page
 * in buttons_. Field widgets come from bind_, so each stays bound both ways to its control, while
 * grids are also kept in grids_. Layouts are nested boxes and grids, with Row adding stretch for
 * each nullptr. The viewer page joins the board canvas, its scroll bars, the layer colour swatches
 * and the status panels, with listeners on PaintBox1 that repaint them.
 */
#include "gui/form_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/bindings.h"
#include "gui/board_canvas.h"
#include "gui/grid_view.h"
#include "gui/log_view.h"

namespace {
// A row of widgets; nullptr adds stretch.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) {
    // Each nullptr adds a stretch of factor 1, so two of them share the spare room equally, and a
    // single one pushes everything after it to the right.
    if (widget)
      row->addWidget(widget);
    else
      row->addStretch(1);
  }
  return row;
}

// A caption of the window's own for a field the layout gives no label.
QLabel* Caption(const char* text) { return new QLabel(QString::fromUtf8(text)); }
}  // namespace

// Files the button under building_, the page Build last set, before binding it. A Btn call made
// outside Build files the button under whichever page was built last.
QWidget* FormPages::Btn(TButton* button) {
  buttons_[building_].push_back(button);
  return bind_.Button(button);
}

QWidget* FormPages::Logo(TImage* image, QSize size) {
  QLabel* logo = bind_.Image(image);
  // A fixed size with scaled contents stretches the image to exactly this size, whatever the
  // image's own pixel size.
  logo->setFixedSize(size);
  logo->setScaledContents(true);
  return logo;
}

// The caption is not one of the form's controls, so it follows its field by a listener: it starts
// hidden if the field is hidden now, and later reacts only to Visible changes. bind_ owns the
// listener and takes it off again.
QLabel* FormPages::CaptionOf(TControl* control, const char* text) {
  QLabel* caption = Caption(text);
  // The window's own caption comes and goes with its field.
  if (!control->Visible()) caption->hide();
  bind_.Listen(control, [caption](TControl& source, ControlChange change) {
    if (change == ControlChange::Visible) caption->setVisible(source.Visible());
  });
  return caption;
}

QWidget* FormPages::Grid(TStringGrid* grid) {
  // Every grid page adds its view to grids_, in the order the pages are built.
  GridView* view = bind_.Grid(grid);
  grids_.push_back(view);
  return view;
}

QWidget* FormPages::Build(TTabSheet* page) {
  building_ = page;
  // The lookup alone makes an entry for the page, which stays empty until Btn adds to it, so a
  // page without buttons still has one.
  buttons_[page];
  TForm1& f = form_;
  if (page == f.Files) return Files();
  if (page == f.BRDsetup) return Options();
  if (page == f.TabSheet1) return FeederList();
  if (page == f.TabSheet2) return TraySetup();
  if (page == f.TabSheet6) return FixedFeeders();
  if (page == f.TabSheet3) return OriginCalculator();
  if (page == f.TabSheet8) return ComponentList();
  if (page == f.TabSheet7) return FiducialList();
  if (page == f.TabSheet4) return Library();
  if (page == f.TabSheet5) return Viewer();
  // A tab sheet not listed here gets an empty widget, never nullptr.
  return new QWidget;
}

QWidget* FormPages::Files() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* files = new QGridLayout;
  files->addWidget(bind_.Label(f.Label1), 0, 0);
  files->addWidget(bind_.Combo(f.ComboBox5, true), 0, 1);
  files->addWidget(Btn(f.Browse1), 0, 2);
  const struct {
    TLabel* label;
    TEdit* edit;
    TButton* browse;
  } rows[] = {{f.Label2, f.Edit2, f.Browse2},
              {f.Label3, f.Edit3, f.Browse3},
              {f.Label4, f.Edit4, f.Browse4},
              {f.Label5, f.Edit5, f.Browse5},
              {f.Label6, f.Edit6, f.Browse6}};
  // Rows start at 1 because row 0 holds the editable ComboBox5 with Label1 and Browse1.
  int r = 1;
  for (const auto& row : rows) {
    files->addWidget(bind_.Label(row.label), r, 0);
    files->addWidget(bind_.Edit(row.edit), r, 1);
    files->addWidget(Btn(row.browse), r, 2);
    ++r;
  }
  // Only the field column stretches, so edits widen with the window while labels and Browse
  // buttons keep their size.
  files->setColumnStretch(1, 1);
  layout->addLayout(files);
  layout->addWidget(bind_.Label(f.Label42));
  // Stretch factor 1 gives the memo all the spare height of the page.
  layout->addWidget(bind_.Memo(f.Memo1), 1);
  QWidget* logo = Logo(f.Image2);
  // The check box stays at the left; the stretch pushes the logo and the two buttons to the right
  // edge.
  layout->addLayout(Row({bind_.Check(f.CheckBox5), nullptr, logo, Btn(f.BitBtn1), Btn(f.BitBtn2)}));
  return page;
}

QWidget* FormPages::Options() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  auto* boxes = new QGroupBox(QStringLiteral("Options"));
  // One column: hidden boxes (those no machine or input uses) take no room,
  // and no caption is ever cut at the side.
  auto* box_layout = new QVBoxLayout(boxes);
  box_layout->setSpacing(2);
  // Widest size hint of all boxes, which later sets the scroll area's minimum width.
  int widest = 0;
  for (TCheckBox* check :
       {f.CheckBox1,  f.CheckBox2,  f.CheckBox3,  f.CheckBox4,  f.CheckBox6,  f.CheckBox8,  f.CheckBox9,
        f.CheckBox10, f.CheckBox11, f.CheckBox12, f.CheckBox13, f.CheckBox15, f.CheckBox16, f.CheckBox17,
        f.CheckBox18, f.CheckBox19, f.CheckBox20, f.CheckBox21, f.CheckBox22, f.CheckBox23, f.CheckBox24,
        f.CheckBox25, f.CheckBox26, f.CheckBox27, f.CheckBox28}) {
    QCheckBox* widget = bind_.Check(check);
    // Every box counts, shown or not: a machine chosen later may show it.
    widest = std::max(widest, widget->sizeHint().width());
    box_layout->addWidget(widget);
  }
  box_layout->addStretch(1);
  // A low window scrolls the column; its width always fits the captions.
  auto* scroll = new QScrollArea;
  scroll->setWidget(boxes);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QMargins margins = box_layout->contentsMargins();
  // The vertical scroll bar's width is included, so the captions still fit when a low window makes
  // the column scroll.
  scroll->setMinimumWidth(widest + margins.left() + margins.right() + 8 +
                          scroll->verticalScrollBar()->sizeHint().width());
  layout->addWidget(scroll);

  // The choices beside the options take what width is left, so a long
  // entry ("Surface Mount - Bottom Mirrored") is read whole: each combo box
  // stands under its caption across the whole column.
  auto* side = new QVBoxLayout;
  side->setSpacing(4);
  // Caption above and a non-editable combo box below it, both added into the given layout.
  auto combo = [&](QLabel* caption, TComboBox* box, QBoxLayout* into) {
    into->addWidget(caption);
    into->addWidget(bind_.Combo(box, false));
  };
  combo(CaptionOf(f.ComboBox1, "Component type"), f.ComboBox1, side);
  // The maker and model sit in their own group, "SMT Machine file".
  auto* machine = new QGroupBox(QString::fromStdString(f.GroupBox1->Caption()));
  auto* machine_fields = new QVBoxLayout(machine);
  machine_fields->setSpacing(2);
  combo(bind_.Label(f.Label39), f.ComboBox3, machine_fields);
  combo(bind_.Label(f.Label40), f.ComboBox4, machine_fields);
  side->addWidget(machine);
  combo(CaptionOf(f.ComboBox2, "Board rotation"), f.ComboBox2, side);
  // Short numbers and letters: their captions stand beside them.
  auto* fields = new QGridLayout;
  int r = 0;
  // Shares r with the grid, so each call takes the next row: caption in column 0, field in column
  // 1.
  auto edit = [&](QLabel* caption, TEdit* field) {
    fields->addWidget(caption, r, 0);
    fields->addWidget(bind_.Edit(field), r, 1);
    ++r;
  };
  edit(CaptionOf(f.MaskEdit1, "Boards to be made"), f.MaskEdit1);
  edit(CaptionOf(f.MaskEdit2, "Cost per component"), f.MaskEdit2);
  edit(CaptionOf(f.MaskEdit5, "Designator sort order"), f.MaskEdit5);
  // MaskEdit3 takes the form's own Label41, bound like any control, rather than a caption of the
  // window's own.
  edit(bind_.Label(f.Label41), f.MaskEdit3);
  side->addLayout(fields);
  auto* logos = new QHBoxLayout;
  // The logos at their own size: the column is narrow at the start size.
  for (TImage* image : {f.Image1, f.Image4}) logos->addWidget(Logo(image, QSize(90, 33)));
  logos->addStretch(1);
  side->addLayout(logos);
  side->addStretch(1);
  side->addLayout(Row({nullptr, Btn(f.BitBtn3), Btn(f.BitBtn4)}));
  // Stretch 1 gives the side column all the width left over; the scroll area keeps only its
  // minimum.
  layout->addLayout(side, 1);
  return page;
}

QWidget* FormPages::FeederList() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Grid(f.StringGrid1), 1);
  layout->addLayout(Row({Caption("Feeder list file"), bind_.Edit(f.Edit23), Btn(f.Browse7)}));
  layout->addLayout(Row({Btn(f.Button2), Btn(f.Button3), nullptr, Btn(f.BitBtn9)}));
  return page;
}

QWidget* FormPages::TraySetup() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Grid(f.StringGrid3), 1);
  layout->addLayout(Row({Caption("Tray library file"), bind_.Edit(f.Edit31), Btn(f.Browse8)}));
  auto* fields = new QHBoxLayout;
  // The cast gives the list one element type, so MaskEdit4 can stand with the plain edits.
  for (TEdit* edit : {f.Edit27, f.Edit28, f.Edit9, f.Edit10, f.Edit11, f.Edit12, f.Edit13, f.Edit14,
                      static_cast<TEdit*>(f.MaskEdit4)})
    fields->addWidget(bind_.Edit(edit));
  layout->addLayout(fields);
  layout->addLayout(Row({bind_.Check(f.CheckBox7), bind_.Check(f.CheckBox14), nullptr, Btn(f.Button8),
                         Btn(f.Button10), Btn(f.Button13), Btn(f.Button14)}));
  return page;
}

QWidget* FormPages::FixedFeeders() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* grids = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(Grid(f.StringGrid4), 1);
  left->addLayout(Row({Caption("Feeder list to alter"), bind_.Edit(f.Edit8), Btn(f.Browse11)}));
  left->addLayout(Row({Btn(f.Button18), Btn(f.Button20), Btn(f.Button4), nullptr, Btn(f.BitBtn11)}));
  auto* right = new QVBoxLayout;
  right->addWidget(Grid(f.StringGrid5), 1);
  right->addLayout(Row({Caption("Fixed feeders file"), bind_.Edit(f.Edit7), Btn(f.Browse10)}));
  right->addLayout(Row({Btn(f.Button15), Btn(f.Button16), nullptr, Btn(f.BitBtn12)}));
  grids->addLayout(left);
  grids->addLayout(right);
  layout->addLayout(grids);
  return page;
}

QWidget* FormPages::OriginCalculator() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QLabel* heading = bind_.Label(f.Label43);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  auto* body = new QHBoxLayout;
  auto* fields = new QGridLayout;
  const std::pair<TLabel*, TEdit*> rows[] = {
      {f.Label25, f.Edit25}, {f.Label26, f.Edit26}, {f.Label30, f.Edit30}, {f.Label37, f.Edit37},
      {f.Label15, f.Edit15}, {f.Label16, f.Edit16}, {f.Label17, f.Edit17}, {f.Label19, f.Edit19},
      {f.Label18, f.Edit18}, {f.Label20, f.Edit20}, {f.Label29, f.Edit29}, {f.Label32, f.Edit32},
      {f.Label22, f.Edit22}};
  int r = 0;
  for (const auto& [label, edit] : rows) {
    QLabel* caption = bind_.Label(label);
    QLineEdit* field = bind_.Edit(edit);
    // Numbers of a few digits: a wide field only looks like a path.
    field->setMaximumWidth(120);
    // The buddy lets a mnemonic in the caption move focus to its field.
    caption->setBuddy(field);
    fields->addWidget(caption, r, 0);
    fields->addWidget(field, r, 1);
    ++r;
  }
  // An empty stretching row after the last field keeps the fields packed at the top.
  fields->setRowStretch(r, 1);
  body->addLayout(fields);
  body->addStretch(1);
  auto* side = new QVBoxLayout;
  QLabel* picture = bind_.Image(f.Image3);
  picture->setFixedSize(240, 207);  // the picture's own proportions
  picture->setScaledContents(true);
  side->addWidget(picture);
  side->addStretch(1);
  side->addLayout(Row({nullptr, Btn(f.BitBtn7), Btn(f.BitBtn10)}));
  body->addLayout(side);
  layout->addLayout(body, 1);
  return page;
}

QWidget* FormPages::ComponentList() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Grid(f.StringGrid6), 1);
  layout->addLayout(Row({Caption("Component list file"), bind_.Edit(f.Edit33), Btn(f.Browse12)}));
  // Both buttons say "Save CSV": BitBtn5 runs the whole processing run,
  // Button7 saves this grid to the file above. They stand apart, and their
  // tool tips say which is which.
  QWidget* process = Btn(f.BitBtn5);
  process->setToolTip(QStringLiteral("Process the board again (as PROCESS does) and write every output file"));
  QWidget* save = Btn(f.Button7);
  save->setToolTip(QStringLiteral("Save this component list to the file named beside Browse"));
  layout->addLayout(Row({process, nullptr, save}));
  return page;
}

QWidget* FormPages::FiducialList() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Grid(f.StringGrid7), 1);
  layout->addLayout(Row({Caption("Fiducial list file"), bind_.Edit(f.Edit38), Btn(f.Browse13), Btn(f.Button9)}));
  return page;
}

QWidget* FormPages::Library() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Grid(f.StringGrid2), 1);
  layout->addLayout(Row({Caption("Library file"), bind_.Edit(f.Edit24), Btn(f.Browse9)}));
  layout->addLayout(Row({Btn(f.Button5), Btn(f.Button6), nullptr, Btn(f.BitBtn8)}));
  return page;
}

QWidget* FormPages::Viewer() {
  TForm1& f = form_;
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  // The canvas is not made by bind_, so Common binds its visibility, enabled state and hint. The
  // listener turns a Repaint change into update(), which schedules a paintEvent rather than
  // painting at once.
  auto* canvas = new BoardCanvas(f.PaintBox1);
  bind_.Common(f.PaintBox1, canvas);
  bind_.Listen(f.PaintBox1, [canvas](TControl&, ControlChange change) {
    if (change == ControlChange::Repaint) canvas->update();
  });
  layout->addWidget(canvas, 0, 0);
  // The vertical bar stands in column 1 beside the canvas, the horizontal bar in row 1 below it.
  layout->addWidget(bind_.ScrollBar(f.ScrollBarV, false), 0, 1);
  layout->addWidget(bind_.ScrollBar(f.ScrollBarH, true), 1, 0);
  // Both strips span the two columns, under the canvas and its vertical bar.
  layout->addWidget(ColourPanels(), 2, 0, 1, 2);
  layout->addWidget(StatusPanels(f.StatusBar2), 3, 0, 1, 2);
  // Only row 0 and column 0 stretch, so the canvas takes all the spare room and the bars keep
  // their thickness.
  layout->setRowStretch(0, 1);
  layout->setColumnStretch(0, 1);
  return page;
}

// The layer colours, each in a small panel with its letters and a hint.
QWidget* FormPages::ColourPanels() {
  auto* strip = new QWidget;
  // The strip carries Panel25's name as its object name, as the bound widgets carry their
  // controls' names.
  strip->setObjectName(ToQt(form_.Panel25->Name()));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  // One 28 by 20 swatch for each child panel of Panel25, in the order of its Children.
  for (TPanel* panel : form_.Panel25->Children) {
    auto* swatch = new QLabel(ToQt(panel->Caption()));
    swatch->setAlignment(Qt::AlignCenter);
    swatch->setFixedSize(28, 20);
    swatch->setAutoFillBackground(true);
    auto paint = [swatch](const TPanel& source) {
      QPalette palette = swatch->palette();
      // A negative colour leaves that palette role as it was; a non-negative one is read as a
      // QRgb, with red in bits 16 to 23.
      if (source.Color >= 0) palette.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(source.Color)));
      if (source.FontColor >= 0)
        palette.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(source.FontColor)));
      swatch->setPalette(palette);
    };
    // Painted once now with the colours the panel has at build time.
    paint(*panel);
    bind_.Common(panel, swatch);
    // The colours are set when the form is created, after the page is built.
    bind_.Listen(form_.PaintBox1, [paint, panel](TControl&, ControlChange) { paint(*panel); });
    row->addWidget(swatch);
  }
  row->addStretch(1);
  return strip;
}

// A status bar of fixed panels.
QWidget* FormPages::StatusPanels(TStatusBar* bar) {
  auto* strip = new QWidget;
  strip->setObjectName(ToQt(bar->Name()));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  // Each label takes its panel's width and text once; nothing shown binds the text, so later
  // changes to a panel's text do not reach the label.
  for (const TStatusBar::Panel& panel : bar->Panels) {
    auto* label = new QLabel(ToQt(panel.Text));
    label->setFixedWidth(panel.Width);
    label->setFrameShape(QFrame::StyledPanel);
    row->addWidget(label);
  }
  // The stretch keeps the panels at the left at their fixed widths.
  row->addStretch(1);
  return strip;
}
