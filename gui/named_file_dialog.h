// Qt's file dialog, returning the file its name field names.
#pragma once

#include <QFileDialog>

class QShowEvent;

// Qt's own dialog marks in its list each file its name field names as the
// text comes in, and unmarks the earlier ones only while the field has
// Qt's focus: where the dialog never becomes Qt's active window (an X
// server without a window manager), the file the dialog opens on stays
// marked beside the one typed, the field shows both, and Qt returns the
// first in the list: "A.PCB" for "A.pcb" typed. This dialog leaves the
// file a name in the field names as the only one marked, however the
// field got the name, so the file returned is the one named.
class NamedFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MarkOnlyTheFileNamed(const QString& text);
  bool watching_ = false;
};
