// Widgets bound both ways to Form1's plain-data controls: a change made by
// code shows at once, and a user's edit reaches the control through its
// User* call (so the control's own event runs, as it would in the program's
// handlers). Each widget carries its control's name as object name.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;
class LogView;
class GridView;

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
// A Qt key as the form's key handlers know it (platform/keys.h); 0 for
// keys they never look at.
int VirtualKey(int qt_key);

// Owns the listeners that the widgets put on the controls and takes them off
// again, so a form may outlive its window.
class Bindings {
 public:
  Bindings() = default;
  ~Bindings();
  Bindings(const Bindings&) = delete;
  Bindings& operator=(const Bindings&) = delete;

  // Called after every action of the user (click, choice, key) so the window
  // can react to what the handler did, such as QUIT ending the program.
  std::function<void()> AfterUserAction;

  QLineEdit* Edit(TEdit* edit);
  QComboBox* Combo(TComboBox* box, bool editable);
  QCheckBox* Check(TCheckBox* box);
  QLabel* Label(TLabel* label);
  QPushButton* Button(TButton* button);
  QLabel* Image(TImage* image);
  QScrollBar* ScrollBar(TScrollBar* bar, bool horizontal);
  LogView* Memo(TMemo* memo);
  GridView* Grid(TStringGrid* grid);
  // Visibility, enabled state and hint of any control onto a widget.
  void Common(TControl* control, QWidget* widget);
  void Listen(TControl* control, TControl::Listener listener);

 private:
  void UserActed();
  std::vector<std::pair<TControl*, int>> listeners_;
};
