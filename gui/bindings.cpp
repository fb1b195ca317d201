/*
 * Builds Qt widgets for the form's controls and keeps each pair in step both ways. Each builder
 * copies the control's current state into a new widget. It then registers a listener on the
 * control that pushes later changes to the widget, and connects the widget's user signals to the
 * control's User methods, after which UserActed runs the AfterUserAction hook. Listeners are
 * stored with their handles so the destructor can remove them. Widgets are returned without a
 * parent, for the caller to place.
 */
#include "gui/bindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "app/logos.h"
#include "gui/grid_view.h"
#include "gui/log_view.h"
#include "platform/keys.h"

// QString::fromStdString and toStdString convert through UTF-8 both ways.
QString ToQt(const std::string& text) { return QString::fromStdString(text); }
std::string FromQt(const QString& text) { return text.toStdString(); }

// Maps a Qt key code to the VK_ code the form's handlers expect; any key not listed gives 0.
int VirtualKey(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default:
      // Letters and digits have the same codes as their upper-case ASCII.
      if ((qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) || (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z)) return qt_key;
      return 0;
  }
}

namespace {
// Labels show "&&" as one ampersand, as buttons and check boxes do.
QString LabelText(const std::string& caption) { return ToQt(caption).replace("&&", "&"); }

// The "blank" logo stands for no logo at all (a typed path, a model
// without one): a white box there would look like a picture that failed.
bool IsBlankLogo(const TPicture& picture) {
  // Decoded once, on the first call; if the blank logo loads empty, no picture counts as blank.
  static const TPicture blank = LogoPicture("blank");
  return !blank.Empty() && picture.Width == blank.Width && picture.Height == blank.Height && picture.Rgb == blank.Rgb;
}

QPixmap ToPixmap(const TPicture& picture) {
  // An empty pixmap clears the label, for both a missing picture and the blank logo.
  if (picture.Empty() || IsBlankLogo(picture)) return {};
  // This QImage constructor wraps Rgb without copying, with three bytes per pixel as the row
  // stride; copy() takes the pixels out before picture's buffer can go away.
  const QImage image(picture.Rgb.data(), picture.Width, picture.Height, picture.Width * 3, QImage::Format_RGB888);
  return QPixmap::fromImage(image.copy());
}
}  // namespace

Bindings::~Bindings() {
  // Takes each listener off the control it was added to, so controls stop calling lambdas
  // registered here.
  for (const auto& [control, handle] : listeners_) control->RemoveListener(handle);
}

void Bindings::Listen(TControl* control, TControl::Listener listener) {
  // The handle from AddListener is kept beside its control for the destructor.
  listeners_.emplace_back(control, control->AddListener(std::move(listener)));
}

void Bindings::UserActed() {
  if (AfterUserAction) AfterUserAction();
}

// Copies name, visibility, enabled state and hint, and keeps the last three in step through a
// listener.
void Bindings::Common(TControl* control, QWidget* widget) {
  widget->setObjectName(ToQt(control->Name()));
  // Widgets are made before they have a parent; showing one now would open
  // it as a window of its own, so only hidden ones are set here.
  if (!control->Visible()) widget->hide();
  widget->setEnabled(control->Enabled());
  widget->setToolTip(ToQt(control->Hint()));
  Listen(control, [widget](TControl& source, ControlChange change) {
    if (change == ControlChange::Visible) widget->setVisible(source.Visible());
    if (change == ControlChange::Enabled) widget->setEnabled(source.Enabled());
    if (change == ControlChange::Hint) widget->setToolTip(ToQt(source.Hint()));
  });
}

QLineEdit* Bindings::Edit(TEdit* edit) {
  auto* widget = new QLineEdit;
  // The length limit is for typing; a longer text set by code (a stored
  // value) is shown whole, as the form holds it, not cut.
  auto show_text = [widget, edit] {
    const QString text = ToQt(edit->Text());
    // Example: MaxLength 10 with a stored 14-character text sets the limit to 14, so nothing is
    // cut; MaxLength 0 leaves Qt's limit unchanged.
    if (edit->MaxLength > 0) widget->setMaxLength(std::max(edit->MaxLength, static_cast<int>(text.size())));
    widget->setText(text);
  };
  show_text();
  Common(edit, widget);
  widget->setReadOnly(edit->ReadOnly());
  // Read once here, when the widget is built.
  const bool upper = dynamic_cast<TMaskEdit*>(edit) && static_cast<TMaskEdit*>(edit)->UpperCase;
  Listen(edit, [widget, show_text](TControl& source, ControlChange change) {
    const auto& field = static_cast<TEdit&>(source);
    // Skipped when the widget already shows the text, so the echo of the user's own edit does not
    // reset the cursor.
    if (change == ControlChange::Text && widget->text() != ToQt(field.Text())) show_text();
    if (change == ControlChange::ReadOnly) widget->setReadOnly(field.ReadOnly());
  });
  QObject::connect(widget, &QLineEdit::textEdited, widget, [this, edit, widget, upper](QString text) {
    // setText moves the cursor to the end, so its position is saved and restored; setText does not
    // emit textEdited, so this handler does not run again.
    if (upper && text != text.toUpper()) {
      const int cursor = widget->cursorPosition();
      text = text.toUpper();
      widget->setText(text);
      widget->setCursorPosition(cursor);
    }
    // The control receives the text after any upper-casing.
    edit->UserEdit(FromQt(text));
    UserActed();
  });
  return widget;
}

QComboBox* Bindings::Combo(TComboBox* box, bool editable) {
  auto* widget = new QComboBox;
  widget->setEditable(editable);
  // The list is the control's: typing never adds entries by itself.
  widget->setInsertPolicy(QComboBox::NoInsert);
  // Inline completion would show an entry's full text while the control
  // keeps only what was typed, and PROCESS would read the latter.
  if (editable) widget->setCompleter(nullptr);
  widget->setMinimumContentsLength(12);
  widget->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Common(box, widget);
  auto show = [widget, box, editable] {
    // Blocks the widget's signals while the list and index are rewritten.
    const QSignalBlocker block(widget);
    // The list is rebuilt only when the counts differ; with equal counts the texts are replaced in
    // place and the current entry stays.
    if (widget->count() != box->Items.Count()) {
      widget->clear();
      for (const std::string& item : box->Items.Items()) widget->addItem(ToQt(item));
    } else {
      for (int i = 0; i < box->Items.Count(); ++i) widget->setItemText(i, ToQt(box->Items[i]));
    }
    // Only real differences are pushed, so typing keeps its cursor.
    if (widget->currentIndex() != box->ItemIndex()) widget->setCurrentIndex(box->ItemIndex());
    if (editable && widget->currentText() != ToQt(box->Text())) widget->setEditText(ToQt(box->Text()));
  };
  show();
  Listen(box, [show](TControl&, ControlChange change) {
    if (change == ControlChange::Items || change == ControlChange::ItemIndex || change == ControlChange::Text) show();
  });
  // activated comes only from a user's choice, never from the setCurrentIndex calls in show.
  QObject::connect(widget, &QComboBox::activated, widget, [this, box](int index) {
    box->UserSelect(index);
    UserActed();
  });
  if (editable)
    QObject::connect(widget->lineEdit(), &QLineEdit::textEdited, widget, [this, box](const QString& text) {
      box->UserEdit(FromQt(text));
      UserActed();
    });
  return widget;
}

QCheckBox* Bindings::Check(TCheckBox* box) {
  auto* widget = new QCheckBox(ToQt(box->Caption()));
  widget->setChecked(box->Checked());
  Common(box, widget);
  Listen(box, [widget](TControl& source, ControlChange change) {
    const auto& check = static_cast<TCheckBox&>(source);
    if (change == ControlChange::Checked) {
      const QSignalBlocker block(widget);
      widget->setChecked(check.Checked());
    }
    if (change == ControlChange::Caption) widget->setText(ToQt(check.Caption()));
  });
  QObject::connect(widget, &QCheckBox::clicked, widget, [this, box](bool checked) {
    // UserClick runs only when the widget's new state differs from the control's; UserActed runs
    // either way.
    if (box->Checked() != checked) box->UserClick();
    UserActed();
  });
  return widget;
}

QLabel* Bindings::Label(TLabel* label) {
  auto* widget = new QLabel(LabelText(label->Caption()));
  Common(label, widget);
  Listen(label, [widget](TControl& source, ControlChange change) {
    if (change == ControlChange::Caption) widget->setText(LabelText(static_cast<TLabel&>(source).Caption()));
  });
  return widget;
}

QPushButton* Bindings::Button(TButton* button) {
  auto* widget = new QPushButton(ToQt(button->Caption()));
  // Keeps the button from becoming the default one when it takes focus in a dialog.
  widget->setAutoDefault(false);
  Common(button, widget);
  Listen(button, [widget](TControl& source, ControlChange change) {
    if (change == ControlChange::Caption) widget->setText(ToQt(static_cast<TButton&>(source).Caption()));
  });
  QObject::connect(widget, &QPushButton::clicked, widget, [this, button] {
    button->Click();
    UserActed();
  });
  return widget;
}

QLabel* Bindings::Image(TImage* image) {
  auto* widget = new QLabel;
  widget->setScaledContents(image->Stretch);
  widget->setPixmap(ToPixmap(image->Picture()));
  Common(image, widget);
  Listen(image, [widget](TControl& source, ControlChange change) {
    if (change == ControlChange::Picture) widget->setPixmap(ToPixmap(static_cast<TImage&>(source).Picture()));
  });
  return widget;
}

QScrollBar* Bindings::ScrollBar(TScrollBar* bar, bool horizontal) {
  auto* widget = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical);
  auto show = [widget](const TScrollBar& source) {
    const QSignalBlocker quiet(widget);
    widget->setRange(source.Min, source.Max);
    // Steps below 1 are raised to 1: a SmallChange of 0 gives a single step of 1.
    widget->setSingleStep(std::max(1, source.SmallChange));
    widget->setPageStep(std::max(1, source.LargeChange));
    // The blocker stops these calls from firing valueChanged and returning to the control as a
    // user move.
    widget->setValue(source.Position());
  };
  show(*bar);
  Common(bar, widget);
  Listen(bar, [show](TControl& source, ControlChange change) {
    // Only Position changes refresh the bar, though show also copies the range and the steps.
    if (change == ControlChange::Position) show(static_cast<TScrollBar&>(source));
  });
  // valueChanged also fires on keyboard, wheel and page moves, and each one reaches
  // UserSetPosition.
  QObject::connect(widget, &QScrollBar::valueChanged, widget, [this, bar](int value) {
    bar->UserSetPosition(value);
    UserActed();
  });
  return widget;
}

LogView* Bindings::Memo(TMemo* memo) {
  auto* widget = new LogView(memo);
  Common(memo, widget);
  Listen(memo, [widget](TControl&, ControlChange change) {
    // A Lines change only asks the view to schedule a flush.
    if (change == ControlChange::Lines) widget->ScheduleFlush();
  });
  return widget;
}

GridView* Bindings::Grid(TStringGrid* grid) {
  auto* widget = new GridView(grid);
  Common(grid, widget);
  // Every kind of change is passed on to the grid view.
  Listen(grid, [widget](TControl&, ControlChange change) { widget->ControlChanged(change); });
  // Edits made in the grid view run the AfterUserAction hook through UserActed.
  QObject::connect(widget, &GridView::UserEdited, widget, [this] { UserActed(); });
  return widget;
}
