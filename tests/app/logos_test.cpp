// The built-in pictures and the input-type display.
#include "app/logos.h"

#include <gtest/gtest.h>

#include "app/form1.h"
#include "model/globals.h"
#include "platform/resources.h"
#include "test_support.h"

namespace {

// Each name is looked up through LogoPicture, and every one must decode to a 90 by 33 picture
// carrying three Rgb bytes per pixel, 90 * 33 * 3 = 8910 bytes in all. The name streamed after
// each check tells which entry failed, since the loop otherwise gives no clue.
TEST(Logos, EveryNameTheProgramAsksForDecodesAtItsSize) {
  // These are the names the program hands to LogoPicture, plus "blank", which ShowLogo puts up
  // when a lookup fails, so it has to decode as well as any maker's picture.
  const char* const logos[] = {"apsnovastar", "charmhigh", "essemtec", "fuji",      "gencad",     "juki",
                               "manncorp",    "mirae",     "myData",   "neoden",    "panasonic",  "assembleon",
                               "samsung",     "sanyo",     "siplace",  "test",      "unicam",     "yamaha",
                               "zevatech",    "excel",     "europlacer", "quad",    "tws",        "universal",
                               "versatronics", "protel",   "altium",   "pads",      "eagle",      "kicad",
                               "cadstar",     "orcad",     "pcad",     "blank"};
  for (const char* name : logos) {
    const TPicture picture = LogoPicture(name);
    EXPECT_EQ(picture.Width, 90) << name;
    EXPECT_EQ(picture.Height, 33) << name;
    EXPECT_EQ(picture.Rgb.size(), size_t{90 * 33 * 3}) << name;
  }
  // The board picture is the one entry not made at logo size, so it is checked on its own against
  // 300 by 259.
  const TPicture board = LogoPicture("PCBangled");
  EXPECT_EQ(board.Width, 300);
  EXPECT_EQ(board.Height, 259);
  // Names are found whatever their letter case.
  EXPECT_EQ(LogoPicture("MYDATA").Rgb, LogoPicture("myData").Rgb);
  // Two different names must yield different pixels, which catches a lookup that hands back the
  // same picture whatever it is asked for.
  EXPECT_NE(LogoPicture("juki").Rgb, LogoPicture("fuji").Rgb);
}

// DecodeJpeg has to return an empty picture, not throw, for no bytes, for plain text, for a
// 20-byte head and for the first half of a real resource.
TEST(Logos, BadBytesDecodeToNothing) {
  // Real resource bytes give cut and damaged inputs that open like a valid picture, so the decoder
  // gets past its first checks before the data runs out.
  const std::string_view juki = FindResource("juki");
  // Asserting here means the cut and damaged cases below really come from picture bytes, not from
  // an empty view whose substrings would pass trivially.
  ASSERT_FALSE(juki.empty());
  EXPECT_TRUE(DecodeJpeg("").Empty());
  EXPECT_TRUE(DecodeJpeg("not a picture at all").Empty());
  EXPECT_TRUE(DecodeJpeg(juki.substr(0, 20)).Empty());
  EXPECT_TRUE(DecodeJpeg(juki.substr(0, juki.size() / 2)).Empty());
  // Bytes 200 to 399 are set to 0xFF while the head is kept whole, so the damage is met partway
  // through decoding; both loop bounds stop it early on a shorter resource.
  std::string damaged(juki);
  for (size_t i = 200; i < damaged.size() && i < 400; ++i) damaged[i] = static_cast<char>(0xFF);
  (void)DecodeJpeg(damaged);  // must neither crash nor leak; either outcome is fine
}

// Uses BoardTest's form so ShowLogo has real images and a log to write to.
class ShowLogoTest : public BoardTest {};

// ShowLogo fills the image it is given and, for Image2, Image4 and Image5 as well; other images
// and other targets get nothing extra.
TEST_F(ShowLogoTest, TargetsAndFallback) {
  const TPicture protel = LogoPicture("protel");
  // Image1 is left empty here, which shows that filling Image2 writes only to its linked images
  // and not to every image on the form.
  ShowLogo("protel", Form1->Image2);
  EXPECT_EQ(Form1->Image2->Picture().Rgb, protel.Rgb);
  EXPECT_EQ(Form1->Image4->Picture().Rgb, protel.Rgb);
  EXPECT_EQ(Form1->Image5->Picture().Rgb, protel.Rgb);
  EXPECT_TRUE(Form1->Image1->Picture().Empty());

  // Image4 given on its own changes nothing, so it still holds the picture set through Image2
  // above.
  ShowLogo("kicad", Form1->Image4);  // not a target of its own
  EXPECT_EQ(Form1->Image4->Picture().Rgb, protel.Rgb);

  // A picture larger than logo size is placed as decoded, keeping its 300 width.
  ShowLogo("PCBangled", Form1->Image3);
  EXPECT_EQ(Form1->Image3->Picture().Width, 300);

  // The log has to start empty so the two lines checked below can only have come from the failed
  // lookup.
  EXPECT_TRUE(LogLines().empty());
  // An unknown name replaces the picture with the blank logo and writes two log lines, rather than
  // leaving the old picture in place.
  ShowLogo("no such maker", Form1->Image1);
  EXPECT_EQ(Form1->Image1->Picture().Rgb, LogoPicture("blank").Rgb);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"The 'manufacturer_jpegs.res' resource file was not found ",
                                                   "or an icon is not present in the file."}));
}

// One input-type case: the filter index, the typed path, the logo expected in Image2 and Image5,
// and whether CheckBox28 is shown and under which caption, and whether CheckBox4 is shown.
struct InputTypeCase {
  const char* what;
  int filter;
  const char* input;
  const char* logo;
  bool pad_option_shown;
  bool pad_option_renamed;
  bool subsheets_shown;
};

// Prints just the path and filter, so a failing case reads as one short line instead of a dump of
// the struct's bytes.
void PrintTo(const InputTypeCase& c, std::ostream* out) { *out << c.input << " with filter " << c.filter; }

class InputTypeDisplay : public BoardTest, public testing::WithParamInterface<InputTypeCase> {};

// Sets the filter and path, runs InputfileImage once, then checks both logo images, the two
// checkboxes, the status bar and the log.
TEST_P(InputTypeDisplay, LogoAndOptionsFollowFilterAndExtension) {
  const InputTypeCase& c = GetParam();
  // FilterIndex is a global that InputfileImage reads, so it is set before the call.
  FilterIndex = c.filter;
  // CheckBox4 starts visible so that a case expecting it hidden proves InputfileImage hid it.
  Form1->CheckBox4->SetVisible(true);
  Form1->ComboBox5->SetText(c.input);
  Form1->InputfileImage();
  EXPECT_EQ(Form1->Image2->Picture().Rgb, LogoPicture(c.logo).Rgb) << "logo " << c.logo;
  EXPECT_EQ(Form1->Image5->Picture().Rgb, LogoPicture(c.logo).Rgb);
  EXPECT_EQ(Form1->CheckBox28->Visible(), c.pad_option_shown);
  EXPECT_EQ(Form1->CheckBox28->Caption(), c.pad_option_renamed ? "Remove REF/TP Pads" : "Remove TP/REF Pads");
  EXPECT_EQ(Form1->CheckBox4->Visible(), c.subsheets_shown);
  // The status bar echoes the input path as typed, the empty path included.
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), c.input);
  // No case writes to the log, not even an unknown filter or an empty path, unlike ShowLogo given
  // an unknown name.
  EXPECT_TRUE(LogLines().empty());
}

// The same .PCB path gives three different logos under filters 1, 10 and 13. An extension that
// does not fit its filter falls to blank. Filter 15 picks the logo from the extension alone, in
// any letter case.
const InputTypeCase kInputTypes[] = {
    {"ProtelFilter", 1, "C:\\Jobs\\demo.PCB", "protel", true, true, false},
    {"NoFilterYet", 0, "C:\\Jobs\\demo.PCB", "protel", true, true, false},
    {"AltiumAnyCase", 2, "C:\\Jobs\\demo.PcbDoc", "altium", true, true, false},
    {"ProtelSchematic", 3, "C:\\Jobs\\demo.SCH", "protel", false, false, true},
    {"PikList", 5, "C:\\Jobs\\demo.pik", "protel", false, false, false},
    {"BrdWithPadsFilter", 6, "C:\\Jobs\\demo.BRD", "blank", false, false, false},
    {"Eagle", 7, "C:\\Jobs\\demo.brd", "eagle", true, true, false},
    {"KicadBoard", 8, "/home/u/demo.kicad_pcb", "kicad", true, true, false},
    {"Gencad", 9, "C:\\Jobs\\demo.CAD", "gencad", true, false, false},
    {"CadstarPcb", 10, "C:\\Jobs\\demo.PCB", "cadstar", true, false, false},
    {"Csv", 11, "C:\\Jobs\\demo.csv", "excel", false, false, false},
    {"Orcad", 12, "C:\\Jobs\\demo.MIN", "orcad", true, false, false},
    {"PcadPcb", 13, "C:\\Jobs\\demo.PCB", "pcad", true, false, false},
    {"KicadSchematic", 14, "C:\\Jobs\\demo.SCH", "kicad", true, false, true},
    {"FilterWithWrongExtension", 1, "C:\\Jobs\\demo.SCH", "blank", false, false, false},
    {"UnknownFilter", 42, "C:\\Jobs\\demo.PCB", "blank", false, false, false},
    {"AllFilesPcb", 15, "C:\\Jobs\\demo.PCB", "protel", false, false, false},
    {"AllFilesMax", 15, "C:\\Jobs\\demo.MAX", "orcad", true, false, false},
    {"AllFilesKicad", 15, "C:\\Jobs\\demo.KICAD_PCB", "kicad", true, false, false},
    {"AllFilesCpa", 15, "C:\\Jobs\\demo.cpa", "cadstar", true, false, false},
    {"AllFilesText", 15, "C:\\Jobs\\demo.txt", "blank", false, false, false},
    {"EmptyPath", 1, "", "blank", false, false, false},
};

// The generator names each case from its what field, giving test names ending in KicadBoard or
// EmptyPath.
INSTANTIATE_TEST_SUITE_P(Cases, InputTypeDisplay, testing::ValuesIn(kInputTypes),
                         [](const auto& info) { return std::string(info.param.what); });

// Typing a path (or picking a recently used one) shows its logo as Browse
// does, while the Files page is shown; elsewhere the input is not in sight.
TEST_F(ShowLogoTest, TypedInputShowsItsLogoOnTheFilesPage) {
  // Filter 8 with a .kicad_pcb path matches the KicadBoard case of the table above.
  FilterIndex = 8;
  Form1->PageControl1->SetActivePage(Form1->Files);
  // No call to InputfileImage is made here, so the typed path alone has to bring about the logo
  // change.
  Form1->ComboBox5->UserEdit("/boards/demo.kicad_pcb");
  EXPECT_EQ(Form1->Image2->Picture().Rgb, LogoPicture("kicad").Rgb);
  EXPECT_TRUE(Form1->CheckBox28->Visible());
  // The .txt entry does not fit filter 8, so picking it puts up the blank logo.
  Form1->ComboBox5->Items.Add("/boards/demo.txt");
  Form1->ComboBox5->UserSelect(0);
  EXPECT_EQ(Form1->Image2->Picture().Rgb, LogoPicture("blank").Rgb);
  // With another page active, the same typed path leaves the blank logo in place, so the update
  // happens only while the Files page is shown.
  Form1->PageControl1->SetActivePage(Form1->BRDsetup);
  Form1->ComboBox5->UserEdit("/boards/demo.kicad_pcb");
  EXPECT_EQ(Form1->Image2->Picture().Rgb, LogoPicture("blank").Rgb);
}

}  // namespace

