// Program entry: the application, its title, the one main window.
#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <exception>

#include "app/form1.h"
#include "gui/main_window.h"
#include "gui/qt_hosts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt takes the user's locale at start; numbers in files and logs are
  // always written and read with ".".
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Quorvantel");
  try {
    InstallQtHosts();
    ResetForm1();
    std::unique_ptr<MainWindow> window = StartMainWindow();
    QApplication::setWindowIcon(window->windowIcon());
    window->show();
    return app.exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, "Quorvantel", QString::fromStdString(error.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, "Quorvantel", QString());
  }
  return 1;
}
