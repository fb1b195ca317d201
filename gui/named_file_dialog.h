// Qt's file dialog, returning the file its name field names.
#pragma once

#include <QFileDialog>

class QShowEvent;

// Qt's own dialog marks in its list each file its name field names as the
// text comes in, and unmarks the earlier ones only while the field has
// Qt's focus: where the dialog never becomes Qt's active window (an X
// server without a window manager), the file chosen before, which the
// dialog opens on, stays marked beside the one typed, the field then shows
// both, and the first in the list is returned: "A.PCB" for "A.pcb" typed.
// Here a name that reaches the field and names an existing file leaves
// that file alone marked, however the field got it.
class NamedFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MarkOnlyTheFileNamed(const QString& text);
  bool watching_ = false;
};
