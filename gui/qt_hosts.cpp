/*
 * Connects the platform layer's host hooks to Qt, so message boxes, file dialogs, the screen size
 * and URL opening all go through the callbacks that InstallQtHosts registers. InstallQtHosts
 * therefore has to run before platform code shows a box or a dialog. RunQtFileDialog copies a
 * TOpenDialog's title, folder, file name, filter and default extension into a NamedFileDialog.
 * When the user accepts, it writes the chosen file and filter back into the TOpenDialog.
 * QtNameFilters turns the pipe-separated filter string into Qt's name filters.
 */
#include "gui/qt_hosts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QUrl>

#include "gui/bindings.h"
#include "gui/named_file_dialog.h"
#include "platform/controls.h"
#include "platform/hosts.h"

namespace {

int RunMessageBox(const MessageBoxCall& call) {
  QMessageBox box;
  box.setText(ToQt(call.Text));
  box.setWindowTitle(ToQt(call.Caption));
  // Only the bits used by the MB_ICON constants choose the icon, and the button bits are read
  // separately below. A value matching no case leaves the box without an icon.
  switch (call.Flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  switch (call.Flags & 0x0F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  // Ok, and any result not listed here, becomes IDOK.
  switch (box.exec()) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
  }
}

}  // namespace

bool RunQtFileDialog(TOpenDialog& dialog) {
  NamedFileDialog box(nullptr, ToQt(dialog.Title));
  box.setAcceptMode(dialog.IsSave() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (!dialog.IsSave()) box.setFileMode(QFileDialog::ExistingFile);
  if (!dialog.InitialDir.empty()) box.setDirectory(ToQt(dialog.InitialDir));
  if (!dialog.FileName.empty()) box.selectFile(ToQt(dialog.FileName));
  const QStringList named = QtNameFilters(dialog.Filter);
  if (!named.isEmpty()) {
    box.setNameFilters(named);
    // FilterIndex counts from 1. An index outside the list leaves Qt's default filter, the first
    // one, selected.
    const int index = dialog.FilterIndex - 1;
    if (index >= 0 && index < named.size()) box.selectNameFilter(named[index]);
  }
  if (!dialog.DefaultExt.empty() && dialog.DefaultExt != "*.*") box.setDefaultSuffix(ToQt(dialog.DefaultExt));
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
  dialog.FileName = FromQt(box.selectedFiles().front());
  // The chosen filter is written back counting from 1, the same way FilterIndex was read above.
  const int chosen = static_cast<int>(box.nameFilters().indexOf(box.selectedNameFilter()));
  if (chosen >= 0) dialog.FilterIndex = chosen + 1;
  return true;
}

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = ToQt(filter).split('|');
  // The patterns a name already shows in brackets at its end.
  static const QRegularExpression shown_patterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  QStringList filters;
  // Parts come in name/pattern pairs, and an unpaired last part is dropped. For example, "All
  // (*.*)|*.*" gives the name "All" and the pattern "*", so the filter is "All (*)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ').replace(',', ' ').replace("*.*", "*");
    patterns = patterns.simplified();
    // Qt takes the patterns from the last brackets of each filter, so those
    // are the ones that filter; the name's own copy would show them twice.
    QString name = parts[i];
    name.remove(shown_patterns);
    filters << name + " (" + patterns + ")";
  }
  return filters;
}

void InstallQtHosts() {
  SetMessageBoxHost(RunMessageBox);
  SetFileDialogHost(RunQtFileDialog);
  SetScreenSource([] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the source reports a default-constructed ScreenSize.
    if (!screen) return ScreenSize{};
    const QRect all = screen->virtualGeometry();
    return ScreenSize{all.width(), all.height()};
  });
  SetUrlOpener([](const std::string& url) { QDesktopServices::openUrl(QUrl(ToQt(url))); });
}
