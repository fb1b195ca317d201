// The main form as data: every control under its designer name, with its
// designer caption, text, default and visibility. No Qt here; the window in
// gui/ shows these controls and calls the same handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"

class TForm1 {
 public:
  // Builds the designer layout only (constructor step 1). The start-up
  // steps that restore settings live in StartUp (app/startup).
  TForm1();
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Window bounds and caption.
  std::string Caption = "Quorvantel";
  int Left = 526, Top = 157, Width = 719, Height = 582;
  bool KeyPreview = true;
  bool DoubleBuffered = false;
  bool Terminated = false;  // set by QUIT once the settings are written
  // Form events: the window calls OnCreate once it is built, and OnKeyDown
  // for every key before the focused control sees it (key codes of
  // platform/keys.h).
  std::function<void()> OnCreate;
  std::function<void(int key)> OnKeyDown;

  // Top band, pages, status bar.
  TPanel* Panel1;
  TImage* Image5;
  TPageControl* PageControl1;
  TStatusBar* StatusBar1;
  TTabSheet *Files, *BRDsetup, *TabSheet1, *TabSheet2, *TabSheet6, *TabSheet3, *TabSheet8, *TabSheet7, *TabSheet4,
      *TabSheet5;

  // Files tab.
  TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label42;
  TComboBox* ComboBox5;
  TEdit *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
  TButton *Browse1, *Browse2, *Browse3, *Browse4, *Browse5, *Browse6;
  TMemo* Memo1;
  TCheckBox* CheckBox5;
  TBitBtn *BitBtn1, *BitBtn2;
  TImage* Image2;

  // Options tab.
  TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox6, *CheckBox8, *CheckBox9, *CheckBox10,
      *CheckBox11, *CheckBox12, *CheckBox13, *CheckBox15, *CheckBox16, *CheckBox17, *CheckBox18, *CheckBox19,
      *CheckBox20, *CheckBox21, *CheckBox22, *CheckBox23, *CheckBox24, *CheckBox25, *CheckBox26, *CheckBox27,
      *CheckBox28;
  TComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
  TMaskEdit *MaskEdit1, *MaskEdit2, *MaskEdit3, *MaskEdit5;
  TGroupBox* GroupBox1;  // "SMT Machine file": the maker and model lists
  TLabel *Label39, *Label40, *Label41;
  TBitBtn *BitBtn3, *BitBtn4;
  TImage *Image1, *Image4;

  // Feeder List tab.
  TStringGrid* StringGrid1;
  TEdit* Edit23;
  TButton *Button2, *Button3, *Browse7;
  TBitBtn* BitBtn9;

  // Tray setup tab.
  TStringGrid* StringGrid3;
  TEdit *Edit31, *Edit27, *Edit28, *Edit9, *Edit10, *Edit11, *Edit12, *Edit13, *Edit14;
  TMaskEdit* MaskEdit4;
  TCheckBox *CheckBox7, *CheckBox14;
  TCheckBox* CheckBox29;  // the clicked tray row's DMP flag, display only
  TButton *Button8, *Button10, *Button13, *Button14, *Browse12;

  // Fixed Feeders tab.
  TStringGrid *StringGrid4, *StringGrid5;
  TEdit *Edit7, *Edit8;
  TButton *Button4, *Button15, *Button16, *Button18, *Button20, *Browse10, *Browse11;
  TBitBtn *BitBtn11, *BitBtn12;

  // Origin Calculator tab.
  TEdit *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20, *Edit22, *Edit25, *Edit26, *Edit29, *Edit30, *Edit32,
      *Edit37, *Edit38;
  // Each field's caption carries its field's number (Label25 for Edit25);
  // Label43 is the page's heading.
  TLabel *Label15, *Label16, *Label17, *Label18, *Label19, *Label20, *Label22, *Label25, *Label26, *Label29,
      *Label30, *Label32, *Label37, *Label43;
  TImage* Image3;
  TBitBtn *BitBtn7, *BitBtn10;

  // Component List and Fiducial List tabs.
  TStringGrid *StringGrid6, *StringGrid7;
  TEdit* Edit33;
  TButton *Button7, *Button9, *Browse13;
  TBitBtn* BitBtn5;  // "Save CSV" that runs the whole processing run

  // Library tab.
  TStringGrid* StringGrid2;
  TEdit* Edit24;
  TButton *Button5, *Button6, *Browse8, *Browse9;
  TBitBtn* BitBtn8;

  // PCB Viewer tab.
  TPaintBox* PaintBox1;
  TScrollBar *ScrollBarH, *ScrollBarV;
  TStatusBar* StatusBar2;
  TPanel* Panel25;  // the layer colour panels below
  TPanel *TCol, *BCol, *TOCol, *BOCol, *BGCol, *KOCol, *MLCol;

  // Dialogs.
  TOpenDialog *OpenDialog1, *OpenDialog2;
  TSaveDialog *SaveDialog1, *SaveDialog2, *SaveDialog3, *SaveDialog4, *SaveDialog5;

  // Main menu.
  TMenuItem *Files1, *Exit1;
  TMenuItem *Edit21, *Cut1, *Copy1, *Paste1, *Insert1, *PasteRow1, *DeleteRow1;
  TMenuItem *View1, *Zoom1, *In1, *Out1, *Full1, *Pan1, *Left1, *Right1, *Up1, *Down1;
  TMenuItem *Help1, *Version1, *Website1, *Donate1;
  std::vector<TMenuItem*> MainMenu1;

  // Every control, for the window's binding and for look-up by name.
  const std::vector<TControl*>& Controls() const { return all_; }
  TControl* FindControl(const std::string& name) const;

  // ---- Event handlers, each defined in the file of its subsystem and bound
  // to its control in app/form_events.cpp. ----

  // Processing run (model/process_run*.cpp): PROCESS on Files and Options,
  // "Save CSV" on the Component List tab.
  void BitBtn1Click();

  // Start-up, settings and QUIT (app/startup.cpp, app/settings.cpp).
  void StartUp();  // constructor steps 2 to 9
  void BitBtn2Click();
  void Writereg();
  void WriteRegistry();
  void version_info();
  void Website_info();

  // File selection, naming, logos and the machine catalogue (app/).
  void Browse1Click();
  void Browse2Click();
  void Browse3Click();
  void Browse4Click();
  void Browse5Click();
  void Browse6Click();
  void Browse7Click();
  void Browse8Click();
  void Browse9click();
  void Browse10Click();
  void Browse11Click();
  void Browse12Click();
  void Browse13Click();
  void AutogenerateBrowse();
  // At the start of a run, with "Autogenerate Filenames" checked: names the
  // outputs from the input when the shown names were made from another
  // input, and fills the fields that name no output.
  void NameOutputsForRun();
  // The same for a command that writes the board the lists hold again
  // (read from `board`, which the input box names): the names PROCESS
  // would use, made afresh where they were made from another file, and
  // the line says so.
  void NameOutputsForBoard(const std::string& board);
  // The input the shown output names were made from.
  std::string OutputNamesInput;
  void InputfileImage();
  void ExtentionFix();
  void ComboBox3Change();
  void ComboBox4Change();
  void ComboBox4Load();
  void RedrawSMTOutput();

  // Feeder grids, tables and tab commands (feeders/).
  void TabClick();
  void ComboBox1Change();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  // "Update Feeder" on the Tray setup page, and the same under the Library
  // page's "Update Feeders + Costs", named so on the status bar.
  void Button8Click();
  void BitBtn8Click();
  void Button9Click();
  void Button10Click();
  void Button13Click();
  void Button15Click();
  void Button16Click();
  void Button18Click();
  void Button20Click();
  void BitBtn7Click();
  void BitBtn9Click();
  void BitBtn11Click();
  void BitBtn12Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Insert1Click();
  void PasteRow1Click();
  void DeleteRow1Click();
  void StringGrid3MouseDown(int col, int row);
  void StringGrid1MouseDown(int row);
  void StringGrid1MouseMove(int row, bool button_held);
  void StringGrid1MouseUp(int row);
  void StringGrid1KeyDown(int key, bool ctrl);

  // Viewer (viewer/).
  void InitializePanel();
  void FormKeyDown(int key);
  void ViewerKeyDown(int key);
  void ZoomIn1Click(TMenuItem* sender);
  void Full1Click();
  void Left1Click();
  void Right1Click();
  void Up1Click();
  void Down1Click();
  void ScrollBarHChange();
  void ScrollBarVChange();
  void StringGrid1WheelDown();
  void StringGrid1Wheelup();
  void DrawButtonClick();

 private:
  template <typename T, typename... Args>
  T* Make(Args&&... args);
  std::vector<std::unique_ptr<TControl>> owned_;
  std::vector<std::unique_ptr<TOpenDialog>> dialogs_;
  std::vector<TControl*> all_;
};

// Binds control events to handlers (app/form_events.cpp); part of the layout.
void BindFormEvents(TForm1& form);

// The one main form. Tests replace it with a fresh one through ResetForm1.
extern TForm1* Form1;
void ResetForm1();

// The log and the status bar, as every step reports. A run adds at most
// 16 MB of log; past it one line says that the rest is left out.
void LogLine(const std::string& line);
// A run's closing line (why it stopped, that nothing was written): shown
// even past the log's 16 MB, and never stopping the run itself.
void LogClosingLine(const std::string& line);
void SetStatus(const std::string& text);
