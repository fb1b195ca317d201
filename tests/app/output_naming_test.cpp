// Output names proposed from the input path, the "~2" rule and the model
// change handlers.
#include "app/output_naming.h"

#include <gtest/gtest.h>

#include "app/form1.h"
#include "app/logos.h"
#include "test_support.h"

namespace {

// The maker is picked before the row because selecting a maker reloads ComboBox4 and selects its
// first entry, which would overwrite a row chosen earlier.
void ChooseModel(TForm1& form, int maker, int row) {
  form.ComboBox3->UserSelect(maker);
  form.ComboBox4->UserSelect(row);
}

// One table row: the input path typed into ComboBox5, the maker and row indices, and the exact
// texts expected afterwards in Edit2, Edit4, Edit5 and Edit6, the program, PIK, BOM and CSV names.
struct NamingCase {
  // Becomes the instance name through the generator at INSTANTIATE_TEST_SUITE_P, so each value
  // must be distinct and made only of letters, digits and underscores.
  const char* what;
  const char* input;
  int maker, row;
  const char* edit2;
  const char* edit4;
  const char* edit5;
  const char* edit6;
};

// gtest prints this when a case fails: the input and the maker/row pair, not the expected names.
void PrintTo(const NamingCase& c, std::ostream* out) { *out << c.input << ", maker " << c.maker << " row " << c.row; }

// BoardTest provides the Form1 fixture, and WithParamInterface feeds one NamingCase to each
// instance.
class OutputNaming : public BoardTest, public testing::WithParamInterface<NamingCase> {};

TEST_P(OutputNaming, ProposesEveryOutputFromTheInput) {
  const NamingCase& c = GetParam();
  // The model is set before the input and AutogenerateBrowse runs last, so the expected names
  // reflect the final input and model together.
  ChooseModel(*Form1, c.maker, c.row);
  Form1->ComboBox5->SetText(c.input);
  Form1->AutogenerateBrowse();
  // Edit2 gets "~2" when the machine's extension equals the input's: maker 12 row 0 with demo.PCB
  // gives demo~2.PCB, while maker 3 row 1 gives demo.PGO untouched.
  EXPECT_EQ(Form1->Edit2->Text(), c.edit2);
  EXPECT_EQ(Form1->Edit4->Text(), c.edit4);
  EXPECT_EQ(Form1->Edit5->Text(), c.edit5);
  EXPECT_EQ(Form1->Edit6->Text(), c.edit6);
}

// The clash test ignores case: the lowercase demo.pik input still pushes the PIK list to
// demo~2.PIK. When the input takes demo.PIK and the program demo~2.PIK, the list steps on to
// demo~3.PIK. The LinuxPath case shows forward slashes are split the same way as backslashes.
const NamingCase kNamingCases[] = {
    {"MachineProgramTakesTilde2", "C:\\Jobs\\demo.PCB", 12, 0, "C:\\Jobs\\demo~2.PCB", "C:\\Jobs\\demo.PIK",
     "C:\\Jobs\\demo.BOM", "C:\\Jobs\\demo.CSV"},
    {"OtherExtension", "C:\\Jobs\\demo.PCB", 3, 1, "C:\\Jobs\\demo.PGO", "C:\\Jobs\\demo.PIK", "C:\\Jobs\\demo.BOM",
     "C:\\Jobs\\demo.CSV"},
    {"PikInput", "C:\\Jobs\\demo.pik", 3, 1, "C:\\Jobs\\demo.PGO", "C:\\Jobs\\demo~2.PIK", "C:\\Jobs\\demo.BOM",
     "C:\\Jobs\\demo.CSV"},
    {"CsvInput", "C:\\Jobs\\demo.csv", 3, 1, "C:\\Jobs\\demo.PGO", "C:\\Jobs\\demo.PIK", "C:\\Jobs\\demo.BOM",
     "C:\\Jobs\\demo~2.CSV"},
    {"NoExtension", "C:\\Jobs\\demo", 3, 1, "C:\\Jobs\\demo.PGO", "C:\\Jobs\\demo.PIK", "C:\\Jobs\\demo.BOM",
     "C:\\Jobs\\demo.CSV"},
    {"BrdInputOtherMachine", "C:\\Jobs\\demo.BRD", 3, 1, "C:\\Jobs\\demo.PGO", "C:\\Jobs\\demo.PIK",
     "C:\\Jobs\\demo.BOM", "C:\\Jobs\\demo.CSV"},
    {"BrdInputYamaha", "C:\\Jobs\\demo.BRD", 17, 0, "C:\\Jobs\\demo~2.BRD", "C:\\Jobs\\demo.PIK", "C:\\Jobs\\demo.BOM",
     "C:\\Jobs\\demo.CSV"},
    {"NeoDenCsvBesideCsvBom", "C:\\Jobs\\demo.PCB", 9, 3, "C:\\Jobs\\demoPCB.CSV", "C:\\Jobs\\demo.PIK",
     "C:\\Jobs\\demo.BOM", "C:\\Jobs\\demo.CSV"},
    // Regression: the PIK list used to take the Essemtec program's name and
    // replace it when written after the program.
    {"EssemtecPikMovesTheList", "C:\\Jobs\\demo.PCB", 2, 1, "C:\\Jobs\\demo.PIK", "C:\\Jobs\\demo~2.PIK",
     "C:\\Jobs\\demo.BOM", "C:\\Jobs\\demo.CSV"},
    {"EssemtecPikFromPikInput", "C:\\Jobs\\demo.PIK", 2, 1, "C:\\Jobs\\demo~2.PIK", "C:\\Jobs\\demo~3.PIK",
     "C:\\Jobs\\demo.BOM", "C:\\Jobs\\demo.CSV"},
    // Regression: a .DAT input with a .DAT machine used to be overwritten.
    {"ProgramNeverTheInput", "C:\\Jobs\\demo.DAT", 3, 0, "C:\\Jobs\\demo~2.DAT", "C:\\Jobs\\demo.PIK",
     "C:\\Jobs\\demo.BOM", "C:\\Jobs\\demo.CSV"},
    {"LinuxPath", "/home/u/boards/demo.kicad_pcb", 5, 4, "/home/u/boards/demo.G3C", "/home/u/boards/demo.PIK",
     "/home/u/boards/demo.BOM", "/home/u/boards/demo.CSV"},
};

// Names each instance after its case, e.g.
// Examples/OutputNaming.ProposesEveryOutputFromTheInput/PikInput.
INSTANTIATE_TEST_SUITE_P(Examples, OutputNaming, testing::ValuesIn(kNamingCases),
                         [](const auto& info) { return std::string(info.param.what); });

class ModelChange : public BoardTest {};

// With CheckBox5 off, choosing a model still renames Edit2 and Edit3, but Edit4 and Edit6 keep
// their placeholder texts, even after AutogenerateBrowse runs.
TEST_F(ModelChange, NamingOffStillNamesMachineFilesButNotLists) {
  Form1->CheckBox5->SetChecked(false);
  Form1->ComboBox5->SetText("C:\\Jobs\\demo.PCB");
  ChooseModel(*Form1, 10, 7);
  EXPECT_EQ(Form1->Edit2->Text(), "C:\\Jobs\\demo.POS");
  EXPECT_EQ(Form1->Edit3->Text(), "C:\\Jobs\\demo.SET");
  EXPECT_EQ(Form1->Edit4->Text(), "Protel PIK Output file");
  EXPECT_EQ(Form1->Edit6->Text(), "Excel CSV file");
  Form1->AutogenerateBrowse();
  EXPECT_EQ(Form1->Edit4->Text(), "Protel PIK Output file");
  // Even then the machine program never takes the input's own name.
  ChooseModel(*Form1, 12, 0);
  // The "~2" comes from demo.PCB sharing the machine's extension, as in the table's first case.
  EXPECT_EQ(Form1->Edit2->Text(), "C:\\Jobs\\demo~2.PCB");
}

// Going from a model with a second output (Edit3, .SET) to one without hides the label, edit and
// browse trio and clears Edit3, while SaveDialog2 keeps the .SET filter and extension.
TEST_F(ModelChange, SecondDialogCarriesOverWhenTheRowGoes) {
  Form1->ComboBox5->SetText("C:\\Jobs\\demo.PCB");
  ChooseModel(*Form1, 10, 7);
  EXPECT_EQ(Form1->Label3->Caption(), "Panasonic MSR *.SET");
  EXPECT_TRUE(Form1->Edit3->Visible());
  // SaveDialog1's filter follows the chosen model's program extension.
  EXPECT_EQ(Form1->SaveDialog1->Filter, "POS file (*.POS)|*.POS|All files (*.*)|*.*");
  ChooseModel(*Form1, 3, 1);
  EXPECT_FALSE(Form1->Label3->Visible() || Form1->Edit3->Visible() || Form1->Browse3->Visible());
  EXPECT_EQ(Form1->Edit3->Text(), "");
  EXPECT_EQ(Form1->SaveDialog2->Filter, "SET file (*.SET)|*.SET|All files (*.*)|*.*");
  EXPECT_EQ(Form1->SaveDialog2->DefaultExt, "SET");
}

// Maker 5 loads 20 models, maker 15 loads 24 and maker 14 loads one. The status bar echoes the
// selected model, and Image1 shows that maker's logo.
TEST_F(ModelChange, MakerChangeLoadsItsModelsAndSelectsTheFirst) {
  Form1->ComboBox3->UserSelect(5);
  EXPECT_EQ(Form1->ComboBox4->Items.Count(), 20);
  EXPECT_EQ(Form1->ComboBox4->ItemIndex(), 0);
  EXPECT_EQ(Form1->ComboBox4->Text(), "Juki FlexProg *.CAD");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Juki FlexProg *.CAD");
  EXPECT_EQ(Form1->Image1->Picture().Rgb, LogoPicture("juki").Rgb);
  Form1->ComboBox3->UserSelect(15);
  EXPECT_EQ(Form1->ComboBox4->Items.Count(), 24);
  Form1->ComboBox3->UserSelect(14);
  EXPECT_EQ(Form1->ComboBox4->Items.Count(), 1);
}

// With no maker selected the model list stays empty and the logo blank. A redraw then keeps the
// generic caption and the Edit2 placeholder, hides Edit3 and offers only the all-files filter.
TEST_F(ModelChange, NothingSelectedKeepsCaptionAndProgramName) {
  Form1->ComboBox4Load();
  EXPECT_EQ(Form1->ComboBox4->Items.Count(), 0);
  EXPECT_TRUE(Form1->Image1->Picture().Empty());
  Form1->ComboBox5->SetText("C:\\Jobs\\demo.PCB");
  Form1->RedrawSMTOutput();
  EXPECT_EQ(Form1->Label2->Caption(), "SMT Board *.*");
  EXPECT_EQ(Form1->Edit2->Text(), "SMT Output file");
  EXPECT_FALSE(Form1->Edit3->Visible());
  EXPECT_EQ(Form1->SaveDialog1->Filter, "All files (*.*)|*.*");
}

// FreeOutputName appends "~N", counting from 2, until the name matches no entry of the list,
// ignoring case. AvoidInputName adds "~2" only when both paths are equal apart from case.
TEST(NamingHelpers, FreeNameAndInputAvoidance) {
  EXPECT_EQ(FreeOutputName("C:\\a\\b", ".PIK", {}), "C:\\a\\b.PIK");
  EXPECT_EQ(FreeOutputName("C:\\a\\b", ".PIK", {"c:\\A\\b.pik"}), "C:\\a\\b~2.PIK");
  // b.PIK and b~2.PIK are both taken, so the count goes on to 3.
  EXPECT_EQ(FreeOutputName("b", ".PIK", {"b.PIK", "b~2.PIK"}), "b~3.PIK");
  EXPECT_EQ(AvoidInputName("C:\\a\\b.pcb", "C:\\a\\b.PCB"), "C:\\a\\b~2.PCB");
  EXPECT_EQ(AvoidInputName("C:\\a\\b.PGO", "C:\\a\\b.PCB"), "C:\\a\\b.PGO");
  // A dot in a folder is no extension.
  EXPECT_EQ(AvoidInputName("/x.y/board", "/x.y/board"), "/x.y/board~2");
  // Two empty paths match, yet nothing is appended: an empty name stays empty.
  EXPECT_EQ(AvoidInputName("", ""), "");
}

}  // namespace
