// The window during a wait on something outside the program (another
// run's lock on an output folder, platform/hosts.h): it keeps painting,
// shows a "Stop" button in the status bar, and takes no command (no key,
// click, shortcut or menu, no closing) but a stop of the wait: the button,
// or Esc.
#pragma once

#include <QObject>
#include <string>

class QPushButton;

class WaitStop : public QObject {
  Q_OBJECT
 public:
  // `button` is the status bar's Stop, hidden until a wait.
  explicit WaitStop(QPushButton* button, QObject* parent = nullptr);
  ~WaitStop() override;

  // One step of the wait: the window paints and takes what the user did.
  // False once the user stopped the wait.
  bool Step(const std::string& what);
  // The wait is over: the window takes commands again.
  void End();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* button_;
  bool waiting_ = false;
  bool stopped_ = false;
};
