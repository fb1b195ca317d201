// The contents of the main window's tab pages, built from Form1's controls.
#pragma once

#include <QSize>
#include <map>
#include <vector>

#include "app/form1.h"

class QLabel;
class QWidget;
class Bindings;
class GridView;

class FormPages {
 public:
  FormPages(TForm1& form, Bindings& bindings) : form_(form), bind_(bindings) {}
  QWidget* Build(TTabSheet* page);
  // The buttons placed on each page: Enter and Esc look for the page's
  // default and cancel buttons among them.
  const std::vector<TButton*>& ButtonsOf(TTabSheet* page) { return buttons_[page]; }
  const std::vector<GridView*>& Grids() const { return grids_; }

 private:
  QWidget* Files();
  QWidget* Options();
  QWidget* FeederList();
  QWidget* TraySetup();
  QWidget* FixedFeeders();
  QWidget* OriginCalculator();
  QWidget* ComponentList();
  QWidget* FiducialList();
  QWidget* Library();
  QWidget* Viewer();
  QWidget* ColourPanels();
  QWidget* StatusPanels(TStatusBar* bar);

  QWidget* Btn(TButton* button);
  QWidget* Grid(TStringGrid* grid);
  // The logos are 90 x 33; by default shown half as large again, in their
  // proportions.
  QWidget* Logo(TImage* image, QSize size = QSize(135, 50));
  QLabel* CaptionOf(TControl* control, const char* text);

  TForm1& form_;
  Bindings& bind_;
  TTabSheet* building_ = nullptr;
  std::map<TTabSheet*, std::vector<TButton*>> buttons_;
  std::vector<GridView*> grids_;
};
