// Program entry: the application, its title, the one main window.
#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <exception>

#include "gui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt takes the user's locale at start; numbers in files and logs are
  // always written and read with ".".
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Quorvantel");
  try {
    MainWindow window;
    window.show();
    return app.exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, "Quorvantel", QString::fromStdString(error.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, "Quorvantel", QString());
  }
  return 1;
}
