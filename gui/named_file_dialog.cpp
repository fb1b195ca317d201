#include "gui/named_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>

void NamedFileDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  if (watching_) return;
  // Qt's own dialog has its widgets by now; a dialog of the desktop has
  // none, and returns what it returns.
  auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!field) return;
  // After Qt's own handler of the same signal, which marks what the text
  // names.
  connect(field, &QLineEdit::textChanged, this, &NamedFileDialog::MarkOnlyTheFileNamed);
  watching_ = true;
}

void NamedFileDialog::MarkOnlyTheFileNamed(const QString& text) {
  auto* list = findChild<QListView*>(QStringLiteral("listView"));
  auto* files = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
  if (!files || !list->selectionModel()) return;
  // Several names in quotes are what the dialog shows for several marked
  // files; a name of no file yet (a new output) is only typed.
  if (text.isEmpty() || text.contains(u'"')) return;
  const QString named = QDir::cleanPath(directory().absoluteFilePath(text));
  if (!QFileInfo(named).isFile()) return;
  const QModelIndex row = files->index(named);
  if (!row.isValid() || QDir::cleanPath(row.data(QFileSystemModel::FilePathRole).toString()) != named) return;
  QItemSelectionModel& marks = *list->selectionModel();
  const QModelIndexList marked = marks.selectedRows();
  if (marked.size() == 1 && marked.front() == row) return;
  marks.select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
