// Every model row of the catalogue, as the Files tab and the save dialogs
// show it for the input C:\Jobs\demo.PCB with the naming option on.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "app/logos.h"
#include "app/machine_catalogue.h"
#include "test_support.h"

namespace {

// Which extra checkboxes a row expects. kYamahaOptions shows CheckBox15 and hides CheckBox27.
// kChuckingOptions shows CheckBox25 and CheckBox26 next to CheckBox27. kNoOptions shows only
// CheckBox27 of the four.
enum ModelOptions { kNoOptions, kYamahaOptions, kChuckingOptions };

// One catalogue row as the Files tab and save dialogs should show it once maker and row are
// chosen; maker indexes ComboBox3, and row indexes ComboBox4 within that maker's list.
struct ExpectedModel {
  int maker, row;
  // The text of the row's entry in ComboBox4, which the status bar echoes too.
  const char* item;
  // Label2's caption over the first output path; it can differ from item, as in the rows where the
  // caption spells the model another way.
  const char* caption;
  // The first output path made from C:\Jobs\demo.PCB. Most rows only swap the extension, so .DAT
  // gives demo.DAT. A .PCB output gets demo~2.PCB, so it does not take the input's own name, and
  // some CSV rows insert PCB or YES before the extension, giving demoPCB.CSV.
  const char* edit2;
  // Label3's caption over the second output; it is empty in rows that have no second output.
  const char* label3;
  // The second output path. It can hold text while second_shown is false, so text and visibility
  // are checked separately.
  const char* edit3;
  // Label3, Edit3 and Browse3 are expected shown or hidden together according to this flag.
  bool second_shown;
  // SaveDialog1's full filter string, compared whole, so a change to any part of it fails the row.
  const char* filter1;
  // SaveDialog1's default extension, compared as written, letter case and all.
  const char* default_ext1;
  // The second dialog after this model alone, starting from its designer
  // settings (FDR): models that leave it alone keep those.
  const char* filter2;
  // SaveDialog2's default extension. The test sets it to FDR just before the row is chosen, so FDR
  // here can mean the row left it unchanged.
  const char* default_ext2;
  // The name passed to LogoPicture, whose pixels Image1 must show; several makers' rows share one
  // such name.
  const char* logo;
  // Which group of extra checkboxes the row shows, as set out for ModelOptions.
  ModelOptions options;
};

// Rows in catalogue order, maker by maker and row by row. HoldsNineteenMakersAndEveryRowOnce walks
// the catalogue against this order, so adding a model means inserting its row at the matching
// place, not appending it at the end.
const ExpectedModel kModels[] = {
    {0, 0, "APS Novastar *.PRG", "APS Novastar *.PRG", "C:\\Jobs\\demo.PRG", "APS Novastar *.SQL", "C:\\Jobs\\demo.SQL", true, "PRG file (*.PRG)|*.PRG|All files (*.*)|*.*", "PRG", "SQL file (*.SQL)|*.SQL|All files (*.*)|*.*", "SQL", "apsnovastar", kNoOptions},
    {1, 0, "Charmhigh CHM-T36VA DPV *.DPV", "CharmHigh CHM-T36VA *.DPV", "C:\\Jobs\\demo.DPV", "", "", false, "DPV file (*.DPV)|*.DPV|All files (*.*)|*.*", "DPV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "charmhigh", kNoOptions},
    {1, 1, "Charmhigh CHM-T530P4 DPV *.DPV", "CharmHigh CHMT530P4 *.DPV", "C:\\Jobs\\demo.DPV", "", "", false, "DPV file (*.DPV)|*.DPV|All files (*.*)|*.*", "DPV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "charmhigh", kNoOptions},
    {2, 0, "Essemtec *.BRD", "Essemtec *.BRD", "C:\\Jobs\\demo.BRD", "", "", false, "BRD file (*.BRD)|*.BRD|All files (*.*)|*.*", "BRD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "essemtec", kNoOptions},
    {2, 1, "Essemtec *.PIK", "Essemtec *.PIK", "C:\\Jobs\\demo.PIK", "", "", false, "PIK file (*.PIK)|*.PIK|All files (*.*)|*.*", "PIK", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "essemtec", kNoOptions},
    {3, 0, "Fuji MCS2 *.DAT", "Fuji MCS2 *.DAT", "C:\\Jobs\\demo.DAT", "", "", false, "DAT file (*.DAT)|*.DAT|All files (*.*)|*.*", "DAT", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "fuji", kNoOptions},
    {3, 1, "Fuji CP642 *.PGO", "Fuji CP642 *.PGO", "C:\\Jobs\\demo.PGO", "", "", false, "PGO file (*.PGO)|*.PGO|All files (*.*)|*.*", "PGO", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "fuji", kNoOptions},
    {3, 2, "Fuji CP732 *.PGO", "Fuji CP732 *.PGO", "C:\\Jobs\\demo.PGO", "", "", false, "PGO file (*.PGO)|*.PGO|All files (*.*)|*.*", "PGO", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "fuji", kNoOptions},
    {3, 3, "Fuji QP132 *.PGO", "Fuji QP132 *.PGO", "C:\\Jobs\\demo.PGO", "", "", false, "PGO file (*.PGO)|*.PGO|All files (*.*)|*.*", "PGO", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "fuji", kNoOptions},
    {3, 4, "Fuji XP142 *.PGO", "Fuji XP142 *.PGO", "C:\\Jobs\\demo.PGO", "", "", false, "PGO file (*.PGO)|*.PGO|All files (*.*)|*.*", "PGO", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "fuji", kNoOptions},
    {3, 5, "Fuji Excel *.XLS", "Fuji Excel *.XLS", "C:\\Jobs\\demo.XLS", "", "", false, "XLS file (*.XLS)|*.XLS|All files (*.*)|*.*", "XLS", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "fuji", kNoOptions},
    {4, 0, "GenCad v1.3 *.CAD", "GenCad v1.3 *.CAD", "C:\\Jobs\\demo.CAD", "GenCad v1.3 *.PNL", "C:\\Jobs\\demo.PNL", true, "CAD file (*.CAD)|*.CAD|All files (*.*)|*.*", "CAD", "PNL file (*.PNL)|*.PNL|All files (*.*)|*.*", "PNL", "gencad", kNoOptions},
    {5, 0, "Juki FlexProg *.CAD", "Juki FlexProg *.CAD", "C:\\Jobs\\demo.CAD", "", "", false, "CAD file (*.CAD)|*.CAD|All files (*.*)|*.*", "CAD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 1, "Juki KJ 02 *.J12", "Juki KJ 12 *.J12", "C:\\Jobs\\demo.J12", "", "", false, "J12 file (*.J12)|*.J12|All files (*.*)|*.*", "J12", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 2, "Juki KE710 *.G2C", "Juki KE710 *.G2C", "C:\\Jobs\\demo.G2C", "", "", false, "G2C file (*.G2C)|*.G2C|All files (*.*)|*.*", "G2C", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 3, "Juki KE720 *.G2G", "Juki KE720 *.G2G", "C:\\Jobs\\demo.G2G", "", "", false, "G2G file (*.G2G)|*.G2G|All files (*.*)|*.*", "G2G", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 4, "Juki KE730 *.G3C", "Juki KE730 *.G3C", "C:\\Jobs\\demo.G3C", "", "", false, "G3C file (*.G3C)|*.G3C|All files (*.*)|*.*", "G3C", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 5, "Juki KE740 *.G3G", "Juki KE740 *.G3G", "C:\\Jobs\\demo.G3G", "", "", false, "G3G file (*.G3G)|*.G3G|All files (*.*)|*.*", "G3G", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 6, "Juki KE750 *.G3C", "Juki KE750 *.G3C", "C:\\Jobs\\demo.G3C", "", "", false, "G3C file (*.G3C)|*.G3C|All files (*.*)|*.*", "G3C", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 7, "Juki KE760 *.G3G", "Juki KE760 *.G3G", "C:\\Jobs\\demo.G3G", "", "", false, "G3G file (*.G3G)|*.G3C|All files (*.*)|*.*", "G3G", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 8, "Juki KE2010 *.E41", "Juki KE2010 *.E41", "C:\\Jobs\\demo.E41", "", "", false, "E41 file (*.E41)|*.E41|All files (*.*)|*.*", "E41", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 9, "Juki KE2020 *.E42", "Juki KE2020 *.E42", "C:\\Jobs\\demo.E42", "", "", false, "E42 file (*.E42)|*.E42|All files (*.*)|*.*", "E42", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 10, "Juki KE2030 *.E43", "Juki KE2030 *.E43", "C:\\Jobs\\demo.E43", "", "", false, "E43 file (*.E43)|*.E43|All files (*.*)|*.*", "E43", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 11, "Juki KE2040 *.E44", "Juki KE2040 *.E44", "C:\\Jobs\\demo.E44", "", "", false, "E44 file (*.E44)|*.E44|All files (*.*)|*.*", "E44", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 12, "Juki KE2050 *.E45", "Juki KE2050 *.E45", "C:\\Jobs\\demo.E45", "", "", false, "E45 file (*.E45)|*.E45|All files (*.*)|*.*", "E45", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 13, "Juki KE2060 *.E46", "Juki KE2060 *.E46", "C:\\Jobs\\demo.E46", "", "", false, "E46 file (*.E46)|*.E46|All files (*.*)|*.*", "E46", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 14, "Juki KE2070 *.E47", "Juki KE2070 *.E47", "C:\\Jobs\\demo.E47", "", "", false, "E47 file (*.E47)|*.E47|All files (*.*)|*.*", "E47", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 15, "Juki KE2080 *.E48", "Juki KE2080 *.E48", "C:\\Jobs\\demo.E48", "", "", false, "E48 file (*.E48)|*.E48|All files (*.*)|*.*", "E48", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 16, "Juki KP620 *.P5A", "Juki KP620 *.P5A", "C:\\Jobs\\demo.P5A", "", "", false, "P5A file (*.P5A)|*.P5A|All files (*.*)|*.*", "P5A", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 17, "Juki JX100 LED *.gx8", "Juki JX100 LED *.gx8", "C:\\Jobs\\demo.gx8", "", "", false, "gx8 file (*.gx8)|*.gx8|All files (*.*)|*.*", "gx8", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 18, "Juki FX-1 *.E51", "Juki FX-1 *.E51", "C:\\Jobs\\demo.E51", "", "", false, "E51 file (*.E51)|*.E51|All files (*.*)|*.*", "E51", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {5, 19, "Juki FlexProg620 *.CAD", "Juki FlexProg620 *.CAD", "C:\\Jobs\\demo.CAD", "", "", false, "CAD file (*.CAD)|*.CAD|All files (*.*)|*.*", "CAD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {6, 0, "MannCorp SEQ *.SEQ", "Manncorp 7722 *.SEQ", "C:\\Jobs\\demo.SEQ", "Manncorp 7722 *.CMP", "C:\\Jobs\\demo.CMP", true, "SEQ file (*.SEQ)|*.SEQ|All files (*.*)|*.*", "SEQ", "CMP file (*.CMP)|*.CMP|All files (*.*)|*.*", "CMP", "manncorp", kNoOptions},
    {7, 0, "Mirae PRG *.PRG", "Mirae PRG *.PRG", "C:\\Jobs\\demo.PRG", "", "", false, "PRG file (*.PRG|*.PRG|All files (*.*)|*.*", "PRG", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "mirae", kNoOptions},
    {8, 0, "MyData TP 2.6.5 *.PCB", "MyData TP 2.6.5 *.PCB", "C:\\Jobs\\demo~2.PCB", "MyData TP 2.6.5 *.CMP", "C:\\Jobs\\demo.CMP", true, "PCB file (*.PCB)|*.PCB|All files (*.*)|*.*", "PCB", "CMP file (*.CMP)|*.CMP|All files (*.*)|*.*", "CMP", "myData", kNoOptions},
    {8, 1, "MyData TP 2.7 *.BRD", "MyData TP 2.7 *.BRD", "C:\\Jobs\\demo.BRD", "", "", false, "BRD file (*.BRD)|*.BRD|All files (*.*)|*.*", "BRD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "myData", kNoOptions},
    {9, 0, "NeoDen TM220 *.CSV", "NeoDen TM220A CSV *.CSV", "C:\\Jobs\\demoPCB.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "neoden", kNoOptions},
    {9, 1, "NeoDen TM240 *.CSV", "NeoDen TM240A CSV *.CSV", "C:\\Jobs\\demoPCB.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "neoden", kNoOptions},
    {9, 2, "NeoDen TM245 *.CSV", "NeoDen TM245A CSV *.CSV", "C:\\Jobs\\demoPCB.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "neoden", kNoOptions},
    {9, 3, "NeoDen 4 *.CSV", "NeoDen 4 CSV *.CSV", "C:\\Jobs\\demoPCB.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "neoden", kNoOptions},
    {10, 0, "Panasonic BM123 *.POS", "Panasonic BM123 *.POS", "C:\\Jobs\\demo.POS", "", "", false, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 1, "Panasonic BM133 *.POS", "Panasonic BM133 *.POS", "C:\\Jobs\\demo.POS", "", "", false, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 2, "Panasonic BM221 *.POS", "Panasonic BM221 *.POS", "C:\\Jobs\\demo.POS", "", "", false, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 3, "Panasonic BM231 *.POS", "Panasonic BM231 *.POS", "C:\\Jobs\\demo.POS", "", "", false, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 4, "Panasonic CM88 *.PRG", "Panasonic CM88 *.PRG", "C:\\Jobs\\demo.PRG", "", "", false, "PRG file (*.PRG)|*.PRG|All files (*.*)|*.*", "PRG", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "FDR", "panasonic", kNoOptions},
    {10, 5, "Panasonic MSH2 *.POS", "Panasonic MSH2 *.POS", "C:\\Jobs\\demo.POS", "Panasonic MSH2 *.SET", "C:\\Jobs\\demo.SET", true, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 6, "Panasonic MMCG3 *.POS", "Panasonic MMCG3 *.POS", "C:\\Jobs\\demo.POS", "Panasonic MMCG3 *.SET", "C:\\Jobs\\demo.SET", true, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 7, "Panasonic MSR *.POS", "Panasonic MSR *.POS", "C:\\Jobs\\demo.POS", "Panasonic MSR *.SET", "C:\\Jobs\\demo.SET", true, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 8, "Panasonic MV2C *.POS", "Panasonic MV2C *.POS", "C:\\Jobs\\demo.POS", "Panasonic MV2C *.SET", "C:\\Jobs\\demo.SET", true, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 9, "Panasonic MV2F *.POS", "Panasonic MV2F *.POS", "C:\\Jobs\\demo.POS", "Panasonic MV2F *.SET", "C:\\Jobs\\demo.SET", true, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 10, "Panasonic MV2V *.POS", "Panasonic MV2V *.POS", "C:\\Jobs\\demo.POS", "Panasonic MV2V *.SET", "C:\\Jobs\\demo.SET", true, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 11, "Panasonic RH6 *.POS", "Panasonic RH6 *.POS", "C:\\Jobs\\demo.POS", "Panasonic RH6 *.SET", "C:\\Jobs\\demo.SET", true, "POS file (*.POS)|*.POS|All files (*.*)|*.*", "POS", "SET file (*.SET)|*.SET|All files (*.*)|*.*", "SET", "panasonic", kNoOptions},
    {10, 12, "Panasonic CM402 *.POS", "Panasonic CM402 *.PRG", "C:\\Jobs\\demo.PRG", "", "", false, "PRG file (*.PRG)|*.PRG|All files (*.*)|*.*", "PRG", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "panasonic", kNoOptions},
    {11, 0, "Philips ACM *.ASP", "Philips ACM *.ASP", "C:\\Jobs\\demo.ASP", "", "", false, "ASP file (*.ASP)|*.ASP|All files (*.*)|*.*", "ASP", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "assembleon", kNoOptions},
    {11, 1, "Philips FCM *.ASP", "Philips FCM *.ASP", "C:\\Jobs\\demo.ASP", "", "", false, "ASP file (*.ASP)|*.ASP|All files (*.*)|*.*", "ASP", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "assembleon", kNoOptions},
    {11, 2, "Philips FTIP v2 *.FTP", "Philips FTIP v2 *.FTP", "C:\\Jobs\\demo.FTP", "", "", false, "FTP file (*.FTP)|*.FTP|All files (*.*)|*.*", "FTP", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "assembleon", kNoOptions},
    {11, 3, "Philips Cad2Cad *.CAD", "Philips Cad2Cad *.CAD", "C:\\Jobs\\demo.CAD", "", "", false, "CAD file (*.CAD)|*.CAD|All files (*.*)|*.*", "CAD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "assembleon", kNoOptions},
    {12, 0, "Samsung CP40 *.PCB", "Samsung CP40 *.PCB", "C:\\Jobs\\demo~2.PCB", "", "", false, "PCB file (*.PCB)|*.PCB|All files (*.*)|*.*", "PCB", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "samsung", kNoOptions},
    {12, 1, "Samsung CP45 *.PCB", "Samsung CP45 *.PCB", "C:\\Jobs\\demo~2.PCB", "", "", false, "PCB file (*.PCB)|*.PCB|All files (*.*)|*.*", "PCB", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "samsung", kNoOptions},
    {12, 2, "Samsung *.SSA", "Samsung *.SSA", "C:\\Jobs\\demo.SSA", "", "", false, "SSA file (*.SSA)|*.SSA|All files (*.*)|*.*", "SSA", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "samsung", kNoOptions},
    {12, 3, "Samsung SM321 *.PCB", "Samsung SM321 *.PCB", "C:\\Jobs\\demo~2.PCB", "", "", false, "PCB file (*.PCB)|*.PCB|All files (*.*)|*.*", "PCB", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "samsung", kNoOptions},
    {12, 4, "Samsung SM421 *.XML", "Samsung SM421 *.XML", "C:\\Jobs\\demo.XML", "", "", false, "XML file (*.XML)|*.XML|All files (*.*)|*.*", "XML", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "samsung", kNoOptions},
    {12, 5, "Samsung SM471 *.PCB", "Samsung SM471 *.PCB", "C:\\Jobs\\demo~2.PCB", "", "", false, "PCB file (*.PCB)|*.PCB|All files (*.*)|*.*", "PCB", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "samsung", kNoOptions},
    {12, 6, "Samsung SM481 *.PCB", "Samsung SM481 *.PCB", "C:\\Jobs\\demo~2.PCB", "", "", false, "PCB file (*.PCB)|*.PCB|All files (*.*)|*.*", "PCB", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "samsung", kNoOptions},
    {12, 7, "Samsung SM482 *.PCB", "Samsung SM482 *.PCB", "C:\\Jobs\\demo~2.PCB", "", "", false, "PCB file (*.PCB)|*.PCB|All files (*.*)|*.*", "PCB", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "samsung", kNoOptions},
    {13, 0, "Sanyo TCM3000Z *.NCZ", "Sanyo TCM3000Z *.NCZ", "C:\\Jobs\\demo.NCZ", "", "", false, "NCZ file (*.NCZ)|*.NCZ|All files (*.*)|*.*", "NCZ", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "sanyo", kNoOptions},
    {13, 1, "Sanyo TCM3500Z *.NCZ", "Sanyo TCM3500Z *.NCZ", "C:\\Jobs\\demo.NCZ", "", "", false, "NCZ file (*.NCZ)|*.NCZ|All files (*.*)|*.*", "NCZ", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "sanyo", kNoOptions},
    {13, 2, "Sanyo HSP4797 *.pca", "Sanyo HSP4797 *.pca", "C:\\Jobs\\demo.pca", "", "", false, "pca file (*.pca)|*.pca|All files (*.*)|*.*", "pca", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "sanyo", kNoOptions},
    {14, 0, "Siemens Siplace *.NC", "Siemens Siplace *.NC", "C:\\Jobs\\demo.NC", "", "", false, "NC file (*.NC)|*.NC|All files (*.*)|*.*", "NC", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "siplace", kNoOptions},
    {15, 0, "Access ADO SQL", "Access ADO SQL *.SQL", "C:\\Jobs\\demo.SQL", "", "", false, "SQL file (*.SQL)|*.SQL|All files (*.*)|*.*", "SQL", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "test", kNoOptions},
    {15, 1, "Excel PCB CSV *.CSV", "Excel PCB CSV *.CSV", "C:\\Jobs\\demoPCB.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "excel", kNoOptions},
    {15, 2, "GCPlace *.CAD", "GCPlace *.CAD", "C:\\Jobs\\demo.CAD", "", "", false, "CAD file (*.CAD)|*.CAD|All files (*.*)|*.*", "CAD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "test", kNoOptions},
    {15, 3, "MPI CSV *.sb0", "M && M Products MPI *.sb0", "C:\\Jobs\\demo.sb0", "", "", false, "sb0 file (*.sb0)|*.sb0|All files (*.*)|*.*", "sb0", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "test", kNoOptions},
    {15, 4, "MPI *.DAT", "M && M Products MPI *.DAT", "C:\\Jobs\\demo.DAT", "", "", false, "DAT file (*.DAT)|*.DAT|All files (*.*)|*.*", "DAT", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "test", kNoOptions},
    {15, 5, "Charmhigh CHM-T36VA DPV *.DPV", "CharmHigh CHM-T36VA *.DPV", "C:\\Jobs\\demo.DPV", "", "", false, "DPV file (*.DPV)|*.DPV|All files (*.*)|*.*", "DPV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "charmhigh", kNoOptions},
    {15, 6, "Vaskine CSV *.CSV", "Vaskine CSV *.CSV", "C:\\Jobs\\demoPCB.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "excel", kNoOptions},
    {15, 7, "EAGLE 6.1 XML *.TST", "EAGLE XML *.TST", "C:\\Jobs\\demo.TST", "", "", false, "TST file (*.TST)|*.TST|All files (*.*)|*.*", "TST", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "test", kNoOptions},
    {15, 8, "Europlacer ASCII *.dp", "Europlacer *.dp", "C:\\Jobs\\demo.dp", "Europlacer *.TMP", "C:\\Jobs\\demo.TMP", true, "dp file (*.dp)|*.dp|All files (*.*)|*.*", "dp", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "TMP", "europlacer", kNoOptions},
    {15, 9, "Fabmaster FATF *.FAB", "Fabmaster FATF *.FAB", "C:\\Jobs\\demo.FAB", "", "", false, "FAB file (*.FAB)|*.FAB|All files (*.*)|*.*", "FAB", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "test", kNoOptions},
    {15, 10, "Juki XML *.x01", "Juki FX-3 XML *.x01", "C:\\Jobs\\demo.x01", "", "", false, "XML file (*.x01)|*.x01|All files (*.*)|*.*", "x01", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "juki", kNoOptions},
    {15, 11, "Marantz 22XXDL-350 NCD *.NCD", "Marantz 22XXDL-350 *.NCD", "C:\\Jobs\\demo.NCD", "", "", false, "NCD file (*.NCD)|*.NCD|All files (*.*)|*.*", "NCD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "panasonic", kNoOptions},
    {15, 12, "Quad AutoProgram *.PRN", "Quad AutoProgram *.PRN", "C:\\Jobs\\demo.PRN", "", "", false, "PRN file (*.PRN)|*.CSV|All files (*.*)|*.*", "PRN", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "quad", kNoOptions},
    {15, 13, "Quad IVc *.DAT", "Quad IVc *.DAT", "C:\\Jobs\\demo.DAT", "", "C:\\Jobs\\demo.FDR", false, "DAT file (*.DAT)|*.CSV|All files (*.*)|*.*", "DAT", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "quad", kNoOptions},
    {15, 14, "Tellmarsh CSV *.CSV", "Tellmarsh PCB CSV *.CSV", "C:\\Jobs\\demoPCB.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "excel", kNoOptions},
    {15, 15, "Tescon 501 *.DAT", "Tescon 501 *.DAT", "C:\\Jobs\\T_P01A.DAT", "", "", false, "DAT file (*.DAT)|*.DAT|All files (*.*)|*.*", "DAT", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "test", kNoOptions},
    {15, 16, "TWS Quadra *.QPF", "TWS Quadra *.QPF", "C:\\Jobs\\demo.QPF", "TWS Quadra *.QFF", "C:\\Jobs\\demo.QFF", true, "TWS Quadra file(*.QPF)|*.CSV|All files (*.*)|*.*", "QPF", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "QFF", "tws", kNoOptions},
    {15, 17, "Universal HSP4785 *.pca", "Universal HSP4785 *.pca", "C:\\Jobs\\demo.pca", "", "", false, "pca file (*.pca)|*.pca|All files (*.*)|*.*", "pca", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "universal", kNoOptions},
    {15, 18, "Versatronics TFR *.TFR", "Versatronics TFR *.TFR", "C:\\Jobs\\demo.TFR", "", "", false, "TFR file (*.TFR)|*.TFR|All files (*.*)|*.*", "TFR", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "versatronics", kNoOptions},
    {15, 19, "VisualPlace PCB CSV *.CSV", "VisualPlace PCB CSV *.CSV", "C:\\Jobs\\demoPCB.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "excel", kNoOptions},
    {15, 20, "NeoDen TM220A CSV *.CSV", "NeoDen TM220A CSV *.CSV", "C:\\Jobs\\demoPCB.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "neoden", kNoOptions},
    {15, 21, "YesTech AOI YTV-2080 *.CSV", "YesTech AOI YTV-2080 *.CSV", "C:\\Jobs\\demoYES.CSV", "", "", false, "CSV file (*.CSV)|*.CSV|All files (*.*)|*.*", "CSV", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "test", kNoOptions},
    {15, 22, "Test *.TST", "Test *.TST", "C:\\Jobs\\demo.TST", "", "", false, "All files (*.*)|*.*", "TST", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "test", kNoOptions},
    {15, 23, "Excel PCB XLS *.XLS", "Excel PCB XLS *.XLS", "C:\\Jobs\\demoPCB.XLS", "", "", false, "XLS file (*.XLS)|*.XLS|All files (*.*)|*.*", "XLS", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "excel", kNoOptions},
    {16, 0, "UNICAM *.txt", "UNICAM *.txt", "C:\\Jobs\\demo.txt", "", "", false, "TXT file (*.txt)|*.txt|All files (*.*)|*.*", "txt", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "unicam", kNoOptions},
    {17, 0, "Yamaha YM6021 *.BRD", "Yamaha YM6021 *.BRD", "C:\\Jobs\\demo.BRD", "Yamaha YM6021 *.FDR", "C:\\Jobs\\demo.FDR", true, "BRD file (*.BRD)|*.BRD|All files (*.*)|*.*", "BRD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "yamaha", kYamahaOptions},
    {17, 1, "Yamaha YM60 series *.BRD", "Yamaha YM60 series *.BRD", "C:\\Jobs\\demo.BRD", "Yamaha YM60 series *.FDR", "C:\\Jobs\\demo.FDR", true, "BRD file (*.BRD)|*.BRD|All files (*.*)|*.*", "BRD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "yamaha", kYamahaOptions},
    {17, 2, "Yamaha YM84 series *.BRD", "Yamaha YM84 series *.BRD", "C:\\Jobs\\demo.BRD", "Yamaha YM84 series *.FDR", "C:\\Jobs\\demo.FDR", true, "BRD file (*.BRD)|*.BRD|All files (*.*)|*.*", "BRD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "yamaha", kYamahaOptions},
    {17, 3, "Yamaha YV < ver 1.22 *.txt", "Yamaha YV series *.txt", "C:\\Jobs\\demo.txt", "", "", false, "TXT file (*.txt)|*.txt|All files (*.*)|*.*", "txt", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "yamaha", kNoOptions},
    {17, 4, "Yamaha YV > ver 1.23 *.txt", "Yamaha YV series *.txt", "C:\\Jobs\\demo.txt", "", "", false, "TXT file (*.txt)|*.txt|All files (*.*)|*.*", "txt", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "yamaha", kNoOptions},
    {17, 5, "Yamaha YP/YG series *.ygx", "Yamaha YP/YG series *.ygx", "C:\\Jobs\\demo.ygx", "", "", false, "YGX file (*.ygx)|*.ygx|All files (*.*)|*.*", "ygx", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "yamaha", kNoOptions},
    {18, 0, "Zevatech 570 *.P5A", "Zevatech 570 *.P5A", "C:\\Jobs\\demo.P5A", "", "", false, "P5A file (*.P5A)|*.P5A|All files (*.*)|*.*", "*.*", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kNoOptions},
    {18, 1, "Zevatech 560 *.P3B", "Zevatech PM-560 *.P3B", "C:\\Jobs\\demo.P3B", "", "", false, "P3B file (*.P3B)|*.P3B|All files (*.*)|*.*", "*.*", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kNoOptions},
    {18, 2, "Zevatech 470 *.PRO", "Zevatech 470 *.PRO", "C:\\Jobs\\demo.PRO", "", "", false, "PRO file (*.PRO)|*.PRO|All files (*.*)|*.*", "*.*", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kChuckingOptions},
    {18, 3, "Zevatech HLC *.G2H", "Zevatech HLC *.G2H", "C:\\Jobs\\demo.G2H", "", "", false, "G2H file (*.G2H)|*.G2H|All files (*.*)|*.*", "*.*", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kNoOptions},
    {18, 4, "Zevatech ASM800*.@#%", "Zevatech ASM800 *.@#%", "C:\\Jobs\\demo.@#%", "", "", false, "@#% file (*.@#%)|*.@#%|All files (*.*)|*.*", "@#%", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kNoOptions},
    {18, 5, "Zevatech ASM810*.@#%", "Zevatech ASM810 *.@#%", "C:\\Jobs\\demo.@#%", "", "", false, "@#% file (*.@#%)|*.@#%|All files (*.*)|*.*", "@#%", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kNoOptions},
    {18, 6, "FlexProg PRO *.CAD", "Zevatech/Juki *.CAD", "C:\\Jobs\\demo.CAD", "", "", false, "CAD file (*.CAD)|*.CAD|All files (*.*)|*.*", "CAD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kNoOptions},
    {18, 7, "FlexProg PRO *.PNP", "Zevatech/Juki *.PNP", "C:\\Jobs\\demo.PNP", "", "", false, "PNP file (*.PNP)|*.PNP|All files (*.*)|*.*", "PNP", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kNoOptions},
    {18, 8, "FlexProg PM-560 *.CAD", "Zevatech PM-560 *.CAD", "C:\\Jobs\\demo.CAD", "", "", false, "CAD file (*.CAD)|*.CAD|All files (*.*)|*.*", "CAD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kNoOptions},
    {18, 9, "FlexProg ASM800*.CAD", "Zevatech ASM800 *.CAD", "C:\\Jobs\\demo.CAD", "", "", false, "CAD file (*.CAD)|*.CAD|All files (*.*)|*.*", "CAD", "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*", "FDR", "zevatech", kNoOptions},
};

// Runs every kModels row as its own test on BoardTest's form.
class MachineCatalogueTable : public BoardTest, public testing::WithParamInterface<ExpectedModel> {};

// Chooses the row's maker and model, then compares each control and dialog the selection touches
// with the row's expected values.
TEST_P(MachineCatalogueTable, ModelSetsFilesTabAndDialogs) {
  const ExpectedModel& expected = GetParam();
  TForm1& form = *Form1;
  // The input path is set before the two selections, so the output names they build come from
  // demo.PCB.
  form.ComboBox5->SetText("C:\\Jobs\\demo.PCB");
  // Picking the maker fills ComboBox4 with that maker's models, so expected.row is counted within
  // that maker's list.
  form.ComboBox3->UserSelect(expected.maker);
  // Start the model from the second dialog's designer settings, so that
  // what this row sets is told apart from what the maker's first row set.
  form.SaveDialog2->Filter = "FDR file (*.FDR)|*.FDR|All files (*.*)|*.*";
  // Together with the filter line above, this resets SaveDialog2, so what the row leaves in it is
  // told apart from what the maker's first row left.
  form.SaveDialog2->DefaultExt = "FDR";
  // Choosing the model is what sets the captions, paths, dialogs, logo and checkboxes checked
  // below.
  form.ComboBox4->UserSelect(expected.row);

  // If the index did not take, every later check would compare another model's settings, so the
  // test stops here.
  ASSERT_EQ(form.ComboBox4->ItemIndex(), expected.row);
  EXPECT_EQ(form.ComboBox4->Text(), expected.item);
  // The status bar shows the same text as the ComboBox4 entry.
  EXPECT_EQ(form.StatusBar1->SimpleText(), expected.item);
  EXPECT_EQ(form.Label2->Caption(), expected.caption);
  EXPECT_EQ(form.Edit2->Text(), expected.edit2);
  EXPECT_EQ(form.Label3->Caption(), expected.label3);
  EXPECT_EQ(form.Edit3->Text(), expected.edit3);
  // Label3, Edit3 and Browse3 are checked one by one against second_shown, so one control left out
  // of step fails the row.
  EXPECT_EQ(form.Label3->Visible(), expected.second_shown);
  EXPECT_EQ(form.Edit3->Visible(), expected.second_shown);
  EXPECT_EQ(form.Browse3->Visible(), expected.second_shown);
  // The first output's label, path and browse button are expected visible for every model,
  // whatever the second output does.
  EXPECT_TRUE(form.Label2->Visible() && form.Edit2->Visible() && form.Browse2->Visible());
  // Both dialogs are compared by full filter string and default extension.
  EXPECT_EQ(form.SaveDialog1->Filter, expected.filter1);
  EXPECT_EQ(form.SaveDialog1->DefaultExt, expected.default_ext1);
  EXPECT_EQ(form.SaveDialog2->Filter, expected.filter2);
  EXPECT_EQ(form.SaveDialog2->DefaultExt, expected.default_ext2);
  // The logo has to decode non-empty first, or two empty Rgb vectors would compare equal and pass
  // for a missing picture.
  const TPicture logo = LogoPicture(expected.logo);
  ASSERT_FALSE(logo.Empty()) << expected.logo;
  EXPECT_EQ(form.Image1->Picture().Rgb, logo.Rgb) << "logo " << expected.logo;
  // CheckBox27 is checked as the exact opposite of CheckBox15, so in every row one of the two is
  // shown.
  EXPECT_EQ(form.CheckBox15->Visible(), expected.options == kYamahaOptions);
  EXPECT_EQ(form.CheckBox27->Visible(), expected.options != kYamahaOptions);
  // Both chucking boxes follow the same option, so they are shown or hidden as a pair.
  EXPECT_EQ(form.CheckBox25->Visible(), expected.options == kChuckingOptions);
  EXPECT_EQ(form.CheckBox26->Visible(), expected.options == kChuckingOptions);
  // The lists never share a name with the machine program.
  EXPECT_NE(form.Edit4->Text(), form.Edit2->Text());
  EXPECT_NE(form.Edit6->Text(), form.Edit2->Text());
}

// A failing row prints as its ComboBox4 text, which a reader can find in the list.
void PrintTo(const ExpectedModel& m, std::ostream* out) { *out << m.item; }

// The name is built from maker and row because each pair occurs once and gives a legal name such
// as Maker5Row17. Item texts would not do: they hold spaces and symbols, and the first row of
// maker 1 comes back as row 5 of maker 15.
std::string RowName(const testing::TestParamInfo<ExpectedModel>& info) {
  return "Maker" + std::to_string(info.param.maker) + "Row" + std::to_string(info.param.row);
}

// ValuesIn makes one test per kModels entry, named by RowName.
INSTANTIATE_TEST_SUITE_P(AllModels, MachineCatalogueTable, testing::ValuesIn(kModels), RowName);

// Checks the catalogue's shape against kModels: the maker count, the rows per maker, the total,
// and that the table matches row for row.
TEST(MachineCatalogue, HoldsNineteenMakersAndEveryRowOnce) {
  const auto& makers = MachineCatalogue();
  // The assert stops the test before rows_per_maker, which has 19 entries, is read past its end.
  ASSERT_EQ(makers.size(), 19u);
  // Model counts per maker in catalogue order; they sum to 110, the number of kModels entries the
  // total check expects.
  const int rows_per_maker[] = {1, 2, 2, 6, 1, 20, 1, 1, 2, 4, 13, 4, 8, 3, 1, 24, 1, 6, 10};
  size_t total = 0;
  for (size_t m = 0; m < makers.size(); ++m) {
    // The maker's name follows the message, so a wrong count shows which maker is at fault.
    EXPECT_EQ(static_cast<int>(makers[m].Models.size()), rows_per_maker[m]) << makers[m].Name;
    total += makers[m].Models.size();
  }
  // Equal totals mean a row missing from kModels for one maker cannot be balanced out unnoticed,
  // given the per-maker counts above.
  EXPECT_EQ(total, std::size(kModels));
  // The table above names every row in catalogue order.
  size_t index = 0;
  for (size_t m = 0; m < makers.size(); ++m)
    for (size_t r = 0; r < makers[m].Models.size(); ++r, ++index) {
      // The earlier checks only record failures, so this assert keeps the walk from reading past
      // the end of kModels if the catalogue has more rows.
      ASSERT_LT(index, std::size(kModels));
      // Each entry's maker and row have to equal its place in the walk, which ties the table's
      // order to the catalogue's.
      EXPECT_EQ(kModels[index].maker, static_cast<int>(m));
      EXPECT_EQ(kModels[index].row, static_cast<int>(r));
    }
}

}  // namespace
