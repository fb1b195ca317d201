/*
 * Builds the main form's controls in designer order and keeps them alive for the form's life, then
 * routes log and status text to the one current form. Make gives each control to owned_ and lists
 * it in all_, which FindControl searches; dialogs go to dialogs_ instead. The constructor ends by
 * showing the Files page and binding events, once every member pointer is set. LogLine meters each
 * line against the run's log limit, while LogClosingLine adds its line unmetered; all three output
 * functions do nothing while Form1 is null.
 */
#include "app/form1.h"

#include "app/machine_catalogue.h"
#include "model/run_limit.h"

// Controls live on the heap behind owned_, so the raw pointer returned and kept in all_ stays
// valid while either vector grows, until the form is destroyed; all_ keeps creation order, which
// Controls() and FindControl see.
template <typename T, typename... Args>
T* TForm1::Make(Args&&... args) {
  auto control = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = control.get();
  all_.push_back(raw);
  owned_.push_back(std::move(control));
  return raw;
}

namespace {
// Starting text of the path fields Edit23, Edit31, Edit7, Edit8, Edit33 and Edit24; their Browse
// handlers pass it to PresetDialog like any other field text.
const char kMyDocuments[] = "C:\\My Documents";
}

// The Files page is made active and events are bound only after every control, dialog and menu
// item exists.
TForm1::TForm1() {
  Panel1 = Make<TPanel>("Panel1", "Quorvantel  -  SMT and BOM generator");
  Image5 = Make<TImage>("Image5");
  PageControl1 = Make<TPageControl>("PageControl1");
  StatusBar1 = Make<TStatusBar>("StatusBar1");

  // Ties each page member to its designer name and caption, so one loop makes all ten pages and
  // stores each pointer through spec.page.
  struct PageSpec {
    TTabSheet** page;
    const char* name;
    const char* caption;
  };
  const PageSpec pages[] = {
      {&Files, "Files", "Files"},
      {&BRDsetup, "BRDsetup", "Options"},
      {&TabSheet1, "TabSheet1", "Feeder List"},
      {&TabSheet2, "TabSheet2", "Tray setup"},
      {&TabSheet6, "TabSheet6", "Fixed Feeders"},
      {&TabSheet3, "TabSheet3", "Origin Calculator"},
      {&TabSheet8, "TabSheet8", "Component List"},
      {&TabSheet7, "TabSheet7", "Fiducial List"},
      {&TabSheet4, "TabSheet4", "Library"},
      {&TabSheet5, "TabSheet5", "PCB Viewer"},
  };
  // PageIndex follows the array: Files gets 0, BRDsetup 1 and TabSheet5 9; reordering the array
  // changes both PageIndex and the order in Pages.
  int index = 0;
  for (const auto& spec : pages) {
    TTabSheet* page = Make<TTabSheet>(spec.name, spec.caption);
    page->PageIndex = index++;
    // Every page starts hidden here; the active page is chosen at the end of the constructor.
    page->SetVisible(false);
    PageControl1->Pages.push_back(page);
    *spec.page = page;
  }
  // The tray page's tab is hidden in the layout itself.
  TabSheet2->SetTabVisible(false);

  // Files tab.
  Label1 = Make<TLabel>("Label1", "CAD Input file *.PCB, etc");
  Label2 = Make<TLabel>("Label2", "SMT Board *.*");
  Label3 = Make<TLabel>("Label3", "SMT Feeder *.*");
  Label4 = Make<TLabel>("Label4", "Protel Extended *.PIK");
  Label5 = Make<TLabel>("Label5", "Text *.BOM");
  Label6 = Make<TLabel>("Label6", "Excel *.CSV");
  Label42 = Make<TLabel>("Label42", "Onscreen Log File");
  // The input list: Browse1Click keeps recent inputs in its Items and selects the chosen file
  // there.
  ComboBox5 = Make<TComboBox>("ComboBox5", "CAD PCB Input file");
  ComboBox5->SetHint("Most Recently used list of Files");
  Edit2 = Make<TEdit>("Edit2", "SMT Output file");
  Edit3 = Make<TEdit>("Edit3", "SMT Output file");
  Edit4 = Make<TEdit>("Edit4", "Protel PIK Output file");
  Edit5 = Make<TEdit>("Edit5", "Text BOM file");
  Edit6 = Make<TEdit>("Edit6", "Excel CSV file");
  Browse1 = Make<TButton>("Browse1", "Browse");
  Browse2 = Make<TButton>("Browse2", "Browse");
  Browse3 = Make<TButton>("Browse3", "Browse");
  Browse4 = Make<TButton>("Browse4", "Browse");
  Browse5 = Make<TButton>("Browse5", "Browse");
  Browse6 = Make<TButton>("Browse6", "Browse");
  // Read-only for the user; LogLine and LogClosingLine append to its Lines.
  Memo1 = Make<TMemo>("Memo1");
  Memo1->ReadOnly = true;
  CheckBox5 = Make<TCheckBox>("CheckBox5", "Autogenerate Filenames from Browse on PCB file");
  CheckBox5->SetChecked(true);
  // PROCESS is the default button and QUIT the cancel button, a pair that BitBtn3 and BitBtn4
  // repeat on Options.
  BitBtn1 = Make<TBitBtn>("BitBtn1", "PROCESS");
  BitBtn1->Default = true;
  BitBtn2 = Make<TBitBtn>("BitBtn2", "QUIT");
  BitBtn2->Cancel = true;
  Image2 = Make<TImage>("Image2");

  // Options tab.
  CheckBox1 = Make<TCheckBox>("CheckBox1", "Show Costs in CSV && BOM");
  CheckBox2 = Make<TCheckBox>("CheckBox2", "Update Quantity in Library ");
  // Hidden controls still exist and can be read: CheckBox2, CheckBox23, CheckBox24, ComboBox2,
  // MaskEdit3 and Label41 are made but not shown.
  CheckBox2->SetVisible(false);
  CheckBox3 = Make<TCheckBox>("CheckBox3", "Omit Not Fitted (NF) Components");
  CheckBox4 = Make<TCheckBox>("CheckBox4", "Read Schematic subsheets");
  CheckBox6 = Make<TCheckBox>("CheckBox6", "Advanced Component Reading");
  CheckBox6->SetChecked(true);
  CheckBox8 = Make<TCheckBox>("CheckBox8", "Blank Comment field means Not Fitted (NF) Component");
  CheckBox9 = Make<TCheckBox>("CheckBox9", "Display FID's (fiducial marks)");
  CheckBox10 = Make<TCheckBox>("CheckBox10", "Centre DPAK Packages on the big pad");
  CheckBox10->SetChecked(true);
  CheckBox11 = Make<TCheckBox>("CheckBox11", "Display PIK in mm's not mils");
  CheckBox12 = Make<TCheckBox>("CheckBox12", "Display Comment && TB in the original Protel column.");
  CheckBox13 = Make<TCheckBox>("CheckBox13", "Display Component ID");
  CheckBox15 = Make<TCheckBox>("CheckBox15", "Omit Yamaha YM parameters from Feeder list ");
  CheckBox16 = Make<TCheckBox>("CheckBox16", "Omit Header lines");
  CheckBox17 = Make<TCheckBox>("CheckBox17", "Show Only NA (Not in Stock/ Buy List) ");
  CheckBox18 = Make<TCheckBox>("CheckBox18", "Extended Designator Name");
  CheckBox19 = Make<TCheckBox>("CheckBox19", "Sort for placement speed");
  CheckBox20 = Make<TCheckBox>("CheckBox20", "104 -> 10NF, 104 ->100K");
  CheckBox21 = Make<TCheckBox>("CheckBox21", "Value && Footprint in the Feeder Name");
  CheckBox22 = Make<TCheckBox>("CheckBox22", "Display Feeder ID");
  CheckBox23 = Make<TCheckBox>("CheckBox23", "Right to Left feed");
  CheckBox23->SetVisible(false);
  CheckBox24 = Make<TCheckBox>("CheckBox24", "Exclude TB/Layer if only 1 layer");
  CheckBox24->SetVisible(false);
  CheckBox25 = Make<TCheckBox>("CheckBox25", "HDC Chucking");
  CheckBox26 = Make<TCheckBox>("CheckBox26", "Polarized");
  CheckBox27 = Make<TCheckBox>("CheckBox27", "Type && Head");
  CheckBox28 = Make<TCheckBox>("CheckBox28", "Remove TP/REF Pads");
  ComboBox1 = Make<TComboBox>("ComboBox1", "");
  // The item order is the index ComboBox1 reports: 0 includes all components, 1 omits through-hole
  // and 5 is bottom mirrored; inserting an item shifts every later index.
  for (const char* item : {"Include all components", "Omit ThroughHole from list", "Surface Mount - Top Layer",
                           "Surface Mount - Bottom Layer", "Through Hole", "Surface Mount - Bottom Mirrored"})
    ComboBox1->Items.Add(item);
  ComboBox2 = Make<TComboBox>("ComboBox2", "");
  ComboBox2->SetVisible(false);
  ComboBox3 = Make<TComboBox>("ComboBox3", "");
  // The maker list is filled at build time by LoadMakerList; ComboBox4 starts empty.
  LoadMakerList(*ComboBox3);
  ComboBox4 = Make<TComboBox>("ComboBox4", "");
  // Both start at "1" and take at most five characters.
  MaskEdit1 = Make<TMaskEdit>("MaskEdit1", "1");
  MaskEdit1->MaxLength = 5;
  MaskEdit2 = Make<TMaskEdit>("MaskEdit2", "1");
  MaskEdit2->MaxLength = 5;
  MaskEdit3 = Make<TMaskEdit>("MaskEdit3", "10");
  MaskEdit3->SetVisible(false);
  // Starts with six letters, holds up to 26 and is kept upper-case.
  MaskEdit5 = Make<TMaskEdit>("MaskEdit5", "RLCDQU");
  MaskEdit5->MaxLength = 26;
  MaskEdit5->UpperCase = true;
  GroupBox1 = Make<TGroupBox>("GroupBox1", "SMT Machine file");
  Label39 = Make<TLabel>("Label39", "Manufacturer");
  Label40 = Make<TLabel>("Label40", "Model");
  Label41 = Make<TLabel>("Label41", "No. of MRU files");
  Label41->SetVisible(false);
  BitBtn3 = Make<TBitBtn>("BitBtn3", "PROCESS");
  BitBtn3->Default = true;
  BitBtn4 = Make<TBitBtn>("BitBtn4", "QUIT");
  BitBtn4->Cancel = true;
  Image1 = Make<TImage>("Image1");
  Image4 = Make<TImage>("Image4");

  // Feeder List tab.
  StringGrid1 = Make<TStringGrid>("StringGrid1");
  // Starting sizes: 10 columns by 120 rows, not editable and selecting whole rows, as StringGrid6
  // and StringGrid7 are below.
  StringGrid1->SetColCount(10);
  StringGrid1->SetRowCount(120);
  StringGrid1->Editing = false;
  StringGrid1->RowSelect = true;
  Edit23 = Make<TEdit>("Edit23", kMyDocuments);
  Button2 = Make<TButton>("Button2", "Open CSV");
  Button3 = Make<TButton>("Button3", "Save CSV");
  Browse7 = Make<TButton>("Browse7", "Browse");
  BitBtn9 = Make<TBitBtn>("BitBtn9", "Save Feeders");

  // Tray setup tab.
  StringGrid3 = Make<TStringGrid>("StringGrid3");
  StringGrid3->SetColCount(12);
  StringGrid3->SetRowCount(100);
  Edit31 = Make<TEdit>("Edit31", kMyDocuments);
  Edit27 = Make<TEdit>("Edit27", "Edit27");
  Edit28 = Make<TEdit>("Edit28", "Edit28");
  Edit9 = Make<TEdit>("Edit9", "");
  Edit10 = Make<TEdit>("Edit10", "");
  Edit11 = Make<TEdit>("Edit11", "Edit11");
  Edit12 = Make<TEdit>("Edit12", "Edit12");
  Edit13 = Make<TEdit>("Edit13", "13");
  Edit14 = Make<TEdit>("Edit14", "14");
  MaskEdit4 = Make<TMaskEdit>("MaskEdit4", "");
  // A single-digit field: the mask asks for one digit and MaxLength keeps it to one character.
  MaskEdit4->EditMask = "0;1; ";
  MaskEdit4->MaxLength = 1;
  CheckBox7 = Make<TCheckBox>("CheckBox7", "Trayback instead of dumping");
  CheckBox14 = Make<TCheckBox>("CheckBox14", "Update Ac");
  // The clicked tray row's own DMP flag; it once went into the general
  // "Blank Comment field means Not Fitted" option instead.
  CheckBox29 = Make<TCheckBox>("CheckBox29", "Tray DMP");
  // Disabled, so it only reports and the user cannot toggle it.
  CheckBox29->SetEnabled(false);
  Button8 = Make<TButton>("Button8", "Update Feeder");
  Button10 = Make<TButton>("Button10", "Save Tray Library");
  Button13 = Make<TButton>("Button13", "UpdateTray Feeder");
  Button14 = Make<TButton>("Button14", "Open Tray Library");
  Browse12 = Make<TButton>("Browse12", "Browse");

  // Fixed Feeders tab.
  StringGrid4 = Make<TStringGrid>("StringGrid4");
  StringGrid4->SetColCount(20);
  StringGrid4->SetRowCount(100);
  // Neither fixed-feeder grid has a fixed column, so column 0 holds data like the rest.
  StringGrid4->SetFixedCols(0);
  StringGrid5 = Make<TStringGrid>("StringGrid5");
  StringGrid5->SetColCount(20);
  StringGrid5->SetRowCount(100);
  StringGrid5->SetFixedCols(0);
  Edit7 = Make<TEdit>("Edit7", kMyDocuments);
  Edit8 = Make<TEdit>("Edit8", kMyDocuments);
  Button4 = Make<TButton>("Button4", "Reload Feeder List");
  Button15 = Make<TButton>("Button15", "Open File");
  Button16 = Make<TButton>("Button16", "Save CSV");
  Button18 = Make<TButton>("Button18", "Open CSV");
  Button20 = Make<TButton>("Button20", "Save CSV");
  Browse10 = Make<TButton>("Browse10", "Browse");
  Browse11 = Make<TButton>("Browse11", "Browse");
  BitBtn11 = Make<TBitBtn>("BitBtn11", "Save Feeders");
  BitBtn12 = Make<TBitBtn>("BitBtn12", "Add Fixed Feeders");

  // Origin Calculator tab.
  Edit15 = Make<TEdit>("Edit15", "0.00");
  Edit16 = Make<TEdit>("Edit16", "0.00");
  Edit17 = Make<TEdit>("Edit17", "0.00");
  Edit18 = Make<TEdit>("Edit18", "1");
  Edit19 = Make<TEdit>("Edit19", "0.00");
  Edit20 = Make<TEdit>("Edit20", "1");
  Edit22 = Make<TEdit>("Edit22", "140.00");
  Edit25 = Make<TEdit>("Edit25", "0.00");
  Edit26 = Make<TEdit>("Edit26", "0.00");
  Edit29 = Make<TEdit>("Edit29", "30.00");
  Edit30 = Make<TEdit>("Edit30", "0.00");
  Edit32 = Make<TEdit>("Edit32", "30.00");
  Edit37 = Make<TEdit>("Edit37", "0.00");
  // Counts Edit18 and Edit20 start at 1, Edit22 at 140.00, Edit29 and Edit32 at 30.00 and the
  // others at 0.00; Edit38 starts empty, and Browse13 fills it from the CSV dialog.
  Edit38 = Make<TEdit>("Edit38", "");
  Label43 = Make<TLabel>("Label43", "Origin Calculations for multiple Boards on a Panel");
  Label25 = Make<TLabel>("Label25", "PCB Origin X(mm)");
  Label26 = Make<TLabel>("Label26", "PCB Origin Y(mm)");
  Label30 = Make<TLabel>("Label30", "PCB Board Size X(mm)");
  Label37 = Make<TLabel>("Label37", "PCB Board Size Y(mm)");
  Label15 = Make<TLabel>("Label15", "Board 1 Origin X(mm)");
  Label16 = Make<TLabel>("Label16", "Board 1 Origin Y(mm)");
  Label17 = Make<TLabel>("Label17", "Gap X(mm)");
  Label19 = Make<TLabel>("Label19", "Gap Y(mm)");
  Label18 = Make<TLabel>("Label18", "No. Boards X Direction");
  Label20 = Make<TLabel>("Label20", "No. Boards Y Direction");
  Label29 = Make<TLabel>("Label29", "Badmark X(mm)");
  Label32 = Make<TLabel>("Label32", "BadmarkY(mm)");
  Label22 = Make<TLabel>("Label22", "PCB Panel Width (mm)");
  Image3 = Make<TImage>("Image3");
  BitBtn7 = Make<TBitBtn>("BitBtn7", "SAVE ORIGIN");
  BitBtn10 = Make<TBitBtn>("BitBtn10", "QUIT");
  BitBtn10->Cancel = true;

  // Component List and Fiducial List tabs.
  StringGrid6 = Make<TStringGrid>("StringGrid6");
  StringGrid6->SetColCount(6);
  StringGrid6->SetRowCount(100);
  StringGrid6->Editing = false;
  StringGrid6->RowSelect = true;
  StringGrid7 = Make<TStringGrid>("StringGrid7");
  StringGrid7->SetColCount(6);
  StringGrid7->SetRowCount(100);
  StringGrid7->Editing = false;
  StringGrid7->RowSelect = true;
  // Browse12 fills this path through SaveDialog5.
  Edit33 = Make<TEdit>("Edit33", kMyDocuments);
  Button7 = Make<TButton>("Button7", "Save CSV");
  BitBtn5 = Make<TBitBtn>("BitBtn5", "Save CSV");
  Button9 = Make<TButton>("Button9", "Save CSV");
  Browse13 = Make<TButton>("Browse13", "Browse");

  // Library tab.
  StringGrid2 = Make<TStringGrid>("StringGrid2");
  StringGrid2->SetColCount(6);
  StringGrid2->SetRowCount(100);
  Edit24 = Make<TEdit>("Edit24", kMyDocuments);
  Button5 = Make<TButton>("Button5", "Open Library");
  Button6 = Make<TButton>("Button6", "Save Library ");
  Browse8 = Make<TButton>("Browse8", "Browse");
  Browse9 = Make<TButton>("Browse9", "Browse");
  BitBtn8 = Make<TBitBtn>("BitBtn8", "Update Feeders + Costs");

  // PCB Viewer tab.
  PaintBox1 = Make<TPaintBox>("PaintBox1");
  ScrollBarH = Make<TScrollBar>("ScrollBarH");
  ScrollBarV = Make<TScrollBar>("ScrollBarV");
  // Both bars span -10000 to 10000, so position 0 sits mid-range.
  for (TScrollBar* bar : {ScrollBarH, ScrollBarV}) bar->SetRange(-10000, 10000);
  StatusBar2 = Make<TStatusBar>("StatusBar2");
  StatusBar2->SimplePanel = false;
  // Four captioned panels replace the single text: X and Y 50 wide each, Scale and Units 100 each.
  StatusBar2->Panels = {{"X:", 50}, {"Y:", 50}, {"Scale:", 100}, {"Units:", 100}};
  Panel25 = Make<TPanel>("Panel25", "");
  TCol = Make<TPanel>("TCol", "T");
  BCol = Make<TPanel>("BCol", "B");
  TOCol = Make<TPanel>("TOCol", "TO");
  BOCol = Make<TPanel>("BOCol", "BO");
  BGCol = Make<TPanel>("BGCol", "BG");
  KOCol = Make<TPanel>("KOCol", "KO");
  MLCol = Make<TPanel>("MLCol", "M");
  const std::pair<TPanel*, const char*> hints[] = {
      {TCol, "Top Layer"},          {BCol, "Bottom Layer"},  {TOCol, "Top Overlay"}, {BOCol, "Bottom Overlay"},
      {BGCol, "Background Layer"}, {KOCol, "KeepOut Layer"}, {MLCol, "MultiLayer"}};
  // Each colour panel gets its layer hint and joins Panel25 in the order listed, TCol first and
  // MLCol last.
  for (const auto& [panel, hint] : hints) {
    panel->SetHint(hint);
    Panel25->Children.push_back(panel);
  }

  // Dialogs.
  auto dialog = [this](auto made) {
    auto* raw = made.get();
    dialogs_.push_back(std::move(made));
    return raw;
  };
  OpenDialog1 = dialog(std::make_unique<TOpenDialog>("OpenDialog1"));
  OpenDialog2 = dialog(std::make_unique<TOpenDialog>("OpenDialog2"));
  SaveDialog1 = static_cast<TSaveDialog*>(dialog(std::make_unique<TSaveDialog>("SaveDialog1")));
  SaveDialog2 = static_cast<TSaveDialog*>(dialog(std::make_unique<TSaveDialog>("SaveDialog2")));
  SaveDialog3 = static_cast<TSaveDialog*>(dialog(std::make_unique<TSaveDialog>("SaveDialog3")));
  SaveDialog4 = static_cast<TSaveDialog*>(dialog(std::make_unique<TSaveDialog>("SaveDialog4")));
  SaveDialog5 = static_cast<TSaveDialog*>(dialog(std::make_unique<TSaveDialog>("SaveDialog5")));
  OpenDialog1->DefaultExt = "PCB";
  // Entries alternate description and pattern, separated by "|", and one entry may join several
  // patterns with ";"; Browse1Click restores and saves this dialog's FilterIndex.
  OpenDialog1->Filter =
      "Protel  ASCII PCB file (*.PCB)|*.PCB|Altium Designer ASCII PCB file (*.PCBDOC)|*.PCBDOC|"
      "Protel 98 ASCII Schematic file (*.SCH)|*.SCH|Altium Designer ASCII Schematic file (*.SCHDOC)|*.SCHDOC|"
      "Protel  ASCII Pik & Place (*.PIK)|*.PIK|PADS ASCII PCB file (*.asc)|*.asc|"
      "Eagle binary & XML BRD file (*.BRD)|*.BRD|Kicad ASCII PCBNew (*.BRD,*.kicad_pcb)|*.BRD;*.kicad_pcb|"
      "Gencad rev 1.4 (*.CAD)|*.CAD|CadStar (*.CPA,*.CSA,*.PAF,*.PCB)|*.CPA;*.PAF;*.PCB;*.CSA|"
      "Excel PCB CSV file (*.CSV)|*.CSV|Orcad Board 9.2 (*.MIN,*.MAX)|*.MAX;*.MIN|"
      "PCAD ASCII PCB file(*.PCB)|*.PCB|Kicad ASCII EESchema (*.SCH)|*.SCH|All files (*.*)|*.*";
  SaveDialog1->DefaultExt = "*.*";
  SaveDialog1->Filter = "All files (*.*)|*.*";
  SaveDialog2->DefaultExt = "FDR";
  SaveDialog2->Filter = "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*";
  SaveDialog3->DefaultExt = "PIK";
  SaveDialog3->Filter = "PIK file (*.PIK)|*.PIK|All files (*.*)|*.*";
  SaveDialog4->DefaultExt = "BOM";
  SaveDialog4->Filter = "BOM file (*.BOM)|*.BOM|All files (*.*)|*.*";
  SaveDialog5->DefaultExt = "*.*";
  // SaveDialog5 serves Browse6, Browse7, Browse10, Browse11, Browse12 and Browse13; Browse10 also
  // keeps its FilterIndex in FilterIndex3 and checks the chosen name for .G3C or .G3G.
  SaveDialog5->Filter =
      "Excel CSV file (*.CSV)|*.CSV|Juki KE750 (*.G3C,*.G3G)|*.G3C;*.G3G|Juki KE2060(*.E48,*.E47)|*.E48,*E47|"
      "TWS Quadra (*.QFF)|*.QFF|YamahaYV100(*.txt)|*.txt|Zevatech (*.P5A)|*.P5A|All files (*.*)|*.*";
  OpenDialog2->DefaultExt = "CSV";
  OpenDialog2->Filter = "Excel CSV file (*.CSV)|*.CSV|All files (*.*)|*.*";

  // Main menu.
  Files1 = Make<TMenuItem>("Files1", "File");
  Exit1 = Make<TMenuItem>("Exit1", "Exit");
  Files1->Items = {Exit1};
  Edit21 = Make<TMenuItem>("Edit21", "Edit");
  Cut1 = Make<TMenuItem>("Cut1", "Cut Row", "Ctrl+X");
  Copy1 = Make<TMenuItem>("Copy1", "Copy Row", "Ctrl+C");
  Paste1 = Make<TMenuItem>("Paste1", "Paste Row", "Ctrl+V");
  Insert1 = Make<TMenuItem>("Insert1", "Insert Row", "Ins");
  PasteRow1 = Make<TMenuItem>("PasteRow1", "Paste Insert Row", "Ctrl+R");
  DeleteRow1 = Make<TMenuItem>("DeleteRow1", "Delete Row", "Del");
  Edit21->Items = {Cut1, Copy1, Paste1, Insert1, PasteRow1, DeleteRow1};
  View1 = Make<TMenuItem>("View1", "View");
  Zoom1 = Make<TMenuItem>("Zoom1", "Zoom");
  In1 = Make<TMenuItem>("In1", "In  PgUp");
  Out1 = Make<TMenuItem>("Out1", "Out PgDn");
  Full1 = Make<TMenuItem>("Full1", "Full");
  Zoom1->Items = {In1, Out1, Full1};
  Pan1 = Make<TMenuItem>("Pan1", "Pan");
  Pan1->RadioItem = true;
  Left1 = Make<TMenuItem>("Left1", "Left");
  Right1 = Make<TMenuItem>("Right1", "Right");
  Up1 = Make<TMenuItem>("Up1", "Up");
  Down1 = Make<TMenuItem>("Down1", "Down");
  Pan1->Items = {Left1, Right1, Up1, Down1};
  View1->Items = {Zoom1, Pan1};
  Help1 = Make<TMenuItem>("Help1", "Help");
  Version1 = Make<TMenuItem>("Version1", "Version");
  Website1 = Make<TMenuItem>("Website1", "Website");
  Donate1 = Make<TMenuItem>("Donate1", "Donate");
  Help1->Items = {Version1, Website1, Donate1};
  // Menu bar order: File, Edit, View, Help.
  MainMenu1 = {Files1, Edit21, View1, Help1};

  PageControl1->SetActivePage(Files);
  BindFormEvents(*this);
}

TForm1::~TForm1() = default;

// Linear search in creation order: the first control with the name wins, and an unknown name, or a
// dialog's name, gives nullptr.
TControl* TForm1::FindControl(const std::string& name) const {
  for (TControl* control : all_)
    if (control->Name() == name) return control;
  return nullptr;
}

namespace {
std::unique_ptr<TForm1> g_form;
}

TForm1* Form1 = nullptr;

// Form1 is nulled before the new form is built and the old one destroyed, so log and status calls
// made meanwhile do nothing instead of reaching a half-built or dying form; make_unique builds the
// new form before g_form releases the old.
void ResetForm1() {
  Form1 = nullptr;
  g_form = std::make_unique<TForm1>();
  Form1 = g_form.get();
}

// Each line is metered as its length plus two for the line end, so a 62-character line counts 64
// bytes; AdmitLogLine decides from that count, and only a shown line is counted and passed to
// CheckRunRoom.
void LogLine(const std::string& line) {
  if (!Form1) return;
  // A line and its line end, as a saved log holds them.
  const uint64_t bytes = line.size() + 2;
  switch (AdmitLogLine(bytes)) {
    case LogAdmission::Shown:
      NoteBytesWritten(bytes);
      CheckRunRoom(bytes);
      Form1->Memo1->Lines.Add(line);
      break;
    case LogAdmission::FirstLeftOut:
      // The first refused line is dropped and this notice takes its place through LogClosingLine,
      // which skips admission; later refused lines leave no trace.
      LogClosingLine("the log of this run passed 16 MB; its further lines are left out");
      break;
    case LogAdmission::LeftOut:
      break;
  }
}

// Counts its bytes as LogLine does but asks for no admission, and runs under RunLimitQuiet as
// ShowFolderWait does, so the line shows past the log limit.
void LogClosingLine(const std::string& line) {
  if (!Form1) return;
  RunLimitQuiet quiet;
  NoteBytesWritten(line.size() + 2);
  Form1->Memo1->Lines.Add(line);
}

// Does nothing until a form exists.
void SetStatus(const std::string& text) {
  if (Form1) Form1->StatusBar1->SetSimpleText(text);
}
