/*
 * Builds the list of pick-and-place machine makers and their models once, the first time
 * MachineCatalogue is called, and keeps it for the rest of the run. Each model is made by Model
 * and then passed through small helpers that take a copy, set one more field and return it, so the
 * helpers can be nested in any order. LoadMakerList puts the maker names in a combo box in
 * catalogue order, so a name's position in that list is its maker index in the catalogue.
 * FindMachineModel turns a maker index and a model row into a model, and StandardExtension and
 * StandardFilter work out a file dialog's extension and filter from a model's suffix.
 */
#include "app/machine_catalogue.h"

#include "platform/controls.h"

namespace {

// Designated initializers name only these three fields; every other MachineModel field keeps its
// default member initializer, so the helpers below need to set only what differs from that
// default.
MachineModel Model(const char* item, const char* caption, const char* suffix) {
  return MachineModel{.Item = item, .Caption = caption, .Suffix = suffix};
}

// Takes the model by value and returns the changed copy, so it can wrap other helpers, as in
// Logo(Filter(Model(...), ...), "quad").
MachineModel Logo(MachineModel model, const char* logo) {
  model.Logo = logo;
  return model;
}

// Replaces the pattern that would otherwise be worked out from the suffix. The string is
// pipe-separated pairs of description and pattern.
MachineModel Filter(MachineModel model, const char* filter) {
  model.Filter = filter;
  return model;
}

// Used only on Zevatech models here, which clear the SetsDefaultExtension flag.
MachineModel NoDefaultExtension(MachineModel model) {
  model.SetsDefaultExtension = false;
  return model;
}

// A second file whose dialog always takes the default extension of its
// suffix; some models keep the dialog's filter of the model chosen before.
enum class SecondFilter { Standard, Keep };
// Expects the suffix to begin with its dot, because suffix + 1 skips exactly one character: ".FDR"
// gives "FDR". With SecondFilter::Keep the filter half of SecondDialog is nullptr and only the
// default extension is set; for example ".SET" with Keep gives {nullptr, "SET"}.
MachineModel Second(MachineModel model, const char* caption, const char* suffix, bool shown, SecondFilter filter) {
  model.Second = {caption, suffix, shown};
  // This points into the caller's string literal and copies nothing, so the suffix must outlive
  // the model, which string literals do.
  const char* extension = suffix + 1;  // after the dot
  model.SecondDialog = {filter == SecondFilter::Standard ? extension : nullptr, extension};
  return model;
}

// The shown flag is always true here. Only Quad IVc calls Second directly, to name a feeder file
// whose row stays hidden.
MachineModel SecondShown(MachineModel model, const char* caption, const char* suffix,
                         SecondFilter filter = SecondFilter::Standard) {
  return Second(std::move(model), caption, suffix, true, filter);
}

// Panasonic's older lines write no set-up file of their own but leave the
// second dialog ready for one.
MachineModel SetDialog(MachineModel model, bool with_default_extension) {
  // Sets only the dialog and leaves Second at its default. Passing false (the CM88) sets the
  // filter to "SET" but gives no default extension.
  model.SecondDialog = {"SET", with_default_extension ? "SET" : nullptr};
  return model;
}

// Every Yamaha BRD model shares the same suffixes, .BRD for the main file and .FDR for the second,
// keeps the earlier filter, and turns on the Yamaha options flag.
MachineModel Yamaha(const char* item, const char* caption, const char* second_caption) {
  MachineModel model = SecondShown(Model(item, caption, ".BRD"), second_caption, ".FDR", SecondFilter::Keep);
  model.ShowsYamahaOptions = true;
  return model;
}

// Shared by the Unicam model and both Yamaha YV models, whose suffix ".txt" would otherwise give a
// lower-case standard filter.
const char kTxtFilter[] = "TXT file (*.txt)|*.txt|All files (*.*)|*.*";

// Each entry is a maker name, a logo name and its models in row order. The order of the push_back
// calls is the order of the maker list, so inserting or moving a maker shifts the index of every
// maker after it.
std::vector<MachineMaker> BuildCatalogue() {
  std::vector<MachineMaker> makers;
  makers.push_back({"APS Novastar", "apsnovastar",
                    {SecondShown(Model("APS Novastar *.PRG", "APS Novastar *.PRG", ".PRG"), "APS Novastar *.SQL",
                                 ".SQL")}});
  makers.push_back({"CharmHigh",
                    "charmhigh",
                    {Logo(Model("Charmhigh CHM-T36VA DPV *.DPV", "CharmHigh CHM-T36VA *.DPV", ".DPV"), "charmhigh"),
                     Logo(Model("Charmhigh CHM-T530P4 DPV *.DPV", "CharmHigh CHMT530P4 *.DPV", ".DPV"), "charmhigh")}});
  makers.push_back({"Essemtec",
                    "essemtec",
                    {Model("Essemtec *.BRD", "Essemtec *.BRD", ".BRD"), Model("Essemtec *.PIK", "Essemtec *.PIK", ".PIK")}});
  makers.push_back({"Fuji",
                    "fuji",
                    {Model("Fuji MCS2 *.DAT", "Fuji MCS2 *.DAT", ".DAT"), Model("Fuji CP642 *.PGO", "Fuji CP642 *.PGO", ".PGO"),
                     Model("Fuji CP732 *.PGO", "Fuji CP732 *.PGO", ".PGO"), Model("Fuji QP132 *.PGO", "Fuji QP132 *.PGO", ".PGO"),
                     Model("Fuji XP142 *.PGO", "Fuji XP142 *.PGO", ".PGO"),
                     Model("Fuji Excel *.XLS", "Fuji Excel *.XLS", ".XLS")}});
  makers.push_back(
      {"Gencad", "gencad", {SecondShown(Model("GenCad v1.3 *.CAD", "GenCad v1.3 *.CAD", ".CAD"), "GenCad v1.3 *.PNL", ".PNL")}});
  makers.push_back({"Juki",
                    "juki",
                    {
                        Model("Juki FlexProg *.CAD", "Juki FlexProg *.CAD", ".CAD"),
                        Model("Juki KJ 02 *.J12", "Juki KJ 12 *.J12", ".J12"),
                        Model("Juki KE710 *.G2C", "Juki KE710 *.G2C", ".G2C"),
                        Model("Juki KE720 *.G2G", "Juki KE720 *.G2G", ".G2G"),
                        Model("Juki KE730 *.G3C", "Juki KE730 *.G3C", ".G3C"),
                        Model("Juki KE740 *.G3G", "Juki KE740 *.G3G", ".G3G"),
                        Model("Juki KE750 *.G3C", "Juki KE750 *.G3C", ".G3C"),
                        // The pattern keeps the KE750's *.G3C, as the machine's own software lists it.
                        Filter(Model("Juki KE760 *.G3G", "Juki KE760 *.G3G", ".G3G"),
                               "G3G file (*.G3G)|*.G3C|All files (*.*)|*.*"),
                        Model("Juki KE2010 *.E41", "Juki KE2010 *.E41", ".E41"),
                        Model("Juki KE2020 *.E42", "Juki KE2020 *.E42", ".E42"),
                        Model("Juki KE2030 *.E43", "Juki KE2030 *.E43", ".E43"),
                        Model("Juki KE2040 *.E44", "Juki KE2040 *.E44", ".E44"),
                        Model("Juki KE2050 *.E45", "Juki KE2050 *.E45", ".E45"),
                        Model("Juki KE2060 *.E46", "Juki KE2060 *.E46", ".E46"),
                        Model("Juki KE2070 *.E47", "Juki KE2070 *.E47", ".E47"),
                        Model("Juki KE2080 *.E48", "Juki KE2080 *.E48", ".E48"),
                        Model("Juki KP620 *.P5A", "Juki KP620 *.P5A", ".P5A"),
                        Model("Juki JX100 LED *.gx8", "Juki JX100 LED *.gx8", ".gx8"),
                        Model("Juki FX-1 *.E51", "Juki FX-1 *.E51", ".E51"),
                        Model("Juki FlexProg620 *.CAD", "Juki FlexProg620 *.CAD", ".CAD"),
                    }});
  makers.push_back(
      {"Manncorp", "manncorp", {SecondShown(Model("MannCorp SEQ *.SEQ", "Manncorp 7722 *.SEQ", ".SEQ"), "Manncorp 7722 *.CMP", ".CMP")}});
  makers.push_back(
      {"Mirae", "mirae", {Filter(Model("Mirae PRG *.PRG", "Mirae PRG *.PRG", ".PRG"), "PRG file (*.PRG|*.PRG|All files (*.*)|*.*")}});
  makers.push_back({"MyData",
                    "myData",
                    {SecondShown(Model("MyData TP 2.6.5 *.PCB", "MyData TP 2.6.5 *.PCB", ".PCB"), "MyData TP 2.6.5 *.CMP", ".CMP"),
                     Model("MyData TP 2.7 *.BRD", "MyData TP 2.7 *.BRD", ".BRD")}});
  // The suffix here is a whole file-name ending, not just an extension. StandardExtension keeps
  // only what follows the last dot, so "PCB.CSV" gives "CSV".
  makers.push_back({"NeoDen",
                    "neoden",
                    {Logo(Model("NeoDen TM220 *.CSV", "NeoDen TM220A CSV *.CSV", "PCB.CSV"), "neoden"),
                     Logo(Model("NeoDen TM240 *.CSV", "NeoDen TM240A CSV *.CSV", "PCB.CSV"), "neoden"),
                     Logo(Model("NeoDen TM245 *.CSV", "NeoDen TM245A CSV *.CSV", "PCB.CSV"), "neoden"),
                     Logo(Model("NeoDen 4 *.CSV", "NeoDen 4 CSV *.CSV", "PCB.CSV"), "neoden")}});
  // The first four BM models set both halves of the SET dialog. The CM88 sets only the filter. The
  // later models show a second SET file row through SecondShown.
  makers.push_back({"Panasonic",
                    "panasonic",
                    {
                        SetDialog(Model("Panasonic BM123 *.POS", "Panasonic BM123 *.POS", ".POS"), true),
                        SetDialog(Model("Panasonic BM133 *.POS", "Panasonic BM133 *.POS", ".POS"), true),
                        SetDialog(Model("Panasonic BM221 *.POS", "Panasonic BM221 *.POS", ".POS"), true),
                        SetDialog(Model("Panasonic BM231 *.POS", "Panasonic BM231 *.POS", ".POS"), true),
                        SetDialog(Model("Panasonic CM88 *.PRG", "Panasonic CM88 *.PRG", ".PRG"), false),
                        SecondShown(Model("Panasonic MSH2 *.POS", "Panasonic MSH2 *.POS", ".POS"), "Panasonic MSH2 *.SET", ".SET"),
                        SecondShown(Model("Panasonic MMCG3 *.POS", "Panasonic MMCG3 *.POS", ".POS"), "Panasonic MMCG3 *.SET",
                                    ".SET"),
                        SecondShown(Model("Panasonic MSR *.POS", "Panasonic MSR *.POS", ".POS"), "Panasonic MSR *.SET", ".SET"),
                        SecondShown(Model("Panasonic MV2C *.POS", "Panasonic MV2C *.POS", ".POS"), "Panasonic MV2C *.SET", ".SET"),
                        SecondShown(Model("Panasonic MV2F *.POS", "Panasonic MV2F *.POS", ".POS"), "Panasonic MV2F *.SET", ".SET"),
                        SecondShown(Model("Panasonic MV2V *.POS", "Panasonic MV2V *.POS", ".POS"), "Panasonic MV2V *.SET", ".SET"),
                        SecondShown(Model("Panasonic RH6 *.POS", "Panasonic RH6 *.POS", ".POS"), "Panasonic RH6 *.SET", ".SET"),
                        // Listed as *.POS, but the CM402 writer's program is a .PRG file.
                        Model("Panasonic CM402 *.POS", "Panasonic CM402 *.PRG", ".PRG"),
                    }});
  makers.push_back({"Philips/Assembleon",
                    "assembleon",
                    {Model("Philips ACM *.ASP", "Philips ACM *.ASP", ".ASP"), Model("Philips FCM *.ASP", "Philips FCM *.ASP", ".ASP"),
                     Model("Philips FTIP v2 *.FTP", "Philips FTIP v2 *.FTP", ".FTP"),
                     Model("Philips Cad2Cad *.CAD", "Philips Cad2Cad *.CAD", ".CAD")}});
  makers.push_back({"Samsung",
                    "samsung",
                    {Model("Samsung CP40 *.PCB", "Samsung CP40 *.PCB", ".PCB"), Model("Samsung CP45 *.PCB", "Samsung CP45 *.PCB", ".PCB"),
                     Model("Samsung *.SSA", "Samsung *.SSA", ".SSA"), Model("Samsung SM321 *.PCB", "Samsung SM321 *.PCB", ".PCB"),
                     Model("Samsung SM421 *.XML", "Samsung SM421 *.XML", ".XML"),
                     Model("Samsung SM471 *.PCB", "Samsung SM471 *.PCB", ".PCB"),
                     Model("Samsung SM481 *.PCB", "Samsung SM481 *.PCB", ".PCB"),
                     Model("Samsung SM482 *.PCB", "Samsung SM482 *.PCB", ".PCB")}});
  makers.push_back({"Sanyo",
                    "sanyo",
                    {Model("Sanyo TCM3000Z *.NCZ", "Sanyo TCM3000Z *.NCZ", ".NCZ"),
                     Model("Sanyo TCM3500Z *.NCZ", "Sanyo TCM3500Z *.NCZ", ".NCZ"),
                     Model("Sanyo HSP4797 *.pca", "Sanyo HSP4797 *.pca", ".pca")}});
  makers.push_back({"Siemens", "siplace", {Model("Siemens Siplace *.NC", "Siemens Siplace *.NC", ".NC")}});

  // Built outside the list so the extra field can be set before the copy goes into the vector. The
  // suffix "T_P01A.DAT" is a full file name, and its standard extension is "DAT".
  MachineModel tescon = Model("Tescon 501 *.DAT", "Tescon 501 *.DAT", "T_P01A.DAT");
  tescon.InInputFolder = true;
  // Several Test models repeat models listed under other makers. Each copy is a separate catalogue
  // entry at its own row.
  makers.push_back({"Test",
                    "test",
                    {
                        Model("Access ADO SQL", "Access ADO SQL *.SQL", ".SQL"),
                        Logo(Model("Excel PCB CSV *.CSV", "Excel PCB CSV *.CSV", "PCB.CSV"), "excel"),
                        Model("GCPlace *.CAD", "GCPlace *.CAD", ".CAD"),
                        Model("MPI CSV *.sb0", "M && M Products MPI *.sb0", ".sb0"),
                        Model("MPI *.DAT", "M && M Products MPI *.DAT", ".DAT"),
                        Logo(Model("Charmhigh CHM-T36VA DPV *.DPV", "CharmHigh CHM-T36VA *.DPV", ".DPV"), "charmhigh"),
                        Logo(Model("Vaskine CSV *.CSV", "Vaskine CSV *.CSV", "PCB.CSV"), "excel"),
                        Model("EAGLE 6.1 XML *.TST", "EAGLE XML *.TST", ".TST"),
                        Logo(SecondShown(Model("Europlacer ASCII *.dp", "Europlacer *.dp", ".dp"), "Europlacer *.TMP", ".TMP",
                                         SecondFilter::Keep),
                             "europlacer"),
                        Model("Fabmaster FATF *.FAB", "Fabmaster FATF *.FAB", ".FAB"),
                        Logo(Filter(Model("Juki XML *.x01", "Juki FX-3 XML *.x01", ".x01"), "XML file (*.x01)|*.x01|All files (*.*)|*.*"),
                             "juki"),
                        Logo(Model("Marantz 22XXDL-350 NCD *.NCD", "Marantz 22XXDL-350 *.NCD", ".NCD"), "panasonic"),
                        Logo(Filter(Model("Quad AutoProgram *.PRN", "Quad AutoProgram *.PRN", ".PRN"),
                                    "PRN file (*.PRN)|*.CSV|All files (*.*)|*.*"),
                             "quad"),
                        // The feeder file is named but its row stays hidden.
                        Logo(Second(Filter(Model("Quad IVc *.DAT", "Quad IVc *.DAT", ".DAT"), "DAT file (*.DAT)|*.CSV|All files (*.*)|*.*"),
                                    "", ".FDR", false, SecondFilter::Keep),
                             "quad"),
                        Logo(Model("Tellmarsh CSV *.CSV", "Tellmarsh PCB CSV *.CSV", "PCB.CSV"), "excel"),
                        tescon,
                        Logo(SecondShown(Filter(Model("TWS Quadra *.QPF", "TWS Quadra *.QPF", ".QPF"),
                                                "TWS Quadra file(*.QPF)|*.CSV|All files (*.*)|*.*"),
                                         "TWS Quadra *.QFF", ".QFF", SecondFilter::Keep),
                             "tws"),
                        Logo(Model("Universal HSP4785 *.pca", "Universal HSP4785 *.pca", ".pca"), "universal"),
                        Logo(Model("Versatronics TFR *.TFR", "Versatronics TFR *.TFR", ".TFR"), "versatronics"),
                        Logo(Model("VisualPlace PCB CSV *.CSV", "VisualPlace PCB CSV *.CSV", "PCB.CSV"), "excel"),
                        Logo(Model("NeoDen TM220A CSV *.CSV", "NeoDen TM220A CSV *.CSV", "PCB.CSV"), "neoden"),
                        Logo(Model("YesTech AOI YTV-2080 *.CSV", "YesTech AOI YTV-2080 *.CSV", "YES.CSV"), "test"),
                        Logo(Filter(Model("Test *.TST", "Test *.TST", ".TST"), kCommonSetting), "test"),
                        Logo(Model("Excel PCB XLS *.XLS", "Excel PCB XLS *.XLS", "PCB.XLS"), "excel"),
                    }});
  // Only this model sets its own logo field, and the same Logo call wraps its custom filter.
  makers.push_back({"Unicam", "unicam", {Logo(Filter(Model("UNICAM *.txt", "UNICAM *.txt", ".txt"), kTxtFilter), "unicam")}});
  makers.push_back({"Yamaha/Philips",
                    "yamaha",
                    {
                        Yamaha("Yamaha YM6021 *.BRD", "Yamaha YM6021 *.BRD", "Yamaha YM6021 *.FDR"),
                        Yamaha("Yamaha YM60 series *.BRD", "Yamaha YM60 series *.BRD", "Yamaha YM60 series *.FDR"),
                        Yamaha("Yamaha YM84 series *.BRD", "Yamaha YM84 series *.BRD", "Yamaha YM84 series *.FDR"),
                        Filter(Model("Yamaha YV < ver 1.22 *.txt", "Yamaha YV series *.txt", ".txt"), kTxtFilter),
                        Filter(Model("Yamaha YV > ver 1.23 *.txt", "Yamaha YV series *.txt", ".txt"), kTxtFilter),
                        Filter(Model("Yamaha YP/YG series *.ygx", "Yamaha YP/YG series *.ygx", ".ygx"),
                               "YGX file (*.ygx)|*.ygx|All files (*.*)|*.*"),
                    }});
  // The 470 clears the default-extension flag like its neighbours and also shows the chucking
  // options, so it too is built before the list.
  MachineModel zevatech470 = NoDefaultExtension(Model("Zevatech 470 *.PRO", "Zevatech 470 *.PRO", ".PRO"));
  zevatech470.ShowsChuckingOptions = true;
  makers.push_back({"Zevatech/Juki",
                    "zevatech",
                    {
                        NoDefaultExtension(Model("Zevatech 570 *.P5A", "Zevatech 570 *.P5A", ".P5A")),
                        NoDefaultExtension(Model("Zevatech 560 *.P3B", "Zevatech PM-560 *.P3B", ".P3B")),
                        zevatech470,
                        NoDefaultExtension(Model("Zevatech HLC *.G2H", "Zevatech HLC *.G2H", ".G2H")),
                        Model("Zevatech ASM800*.@#%", "Zevatech ASM800 *.@#%", ".@#%"),
                        Model("Zevatech ASM810*.@#%", "Zevatech ASM810 *.@#%", ".@#%"),
                        Model("FlexProg PRO *.CAD", "Zevatech/Juki *.CAD", ".CAD"),
                        Model("FlexProg PRO *.PNP", "Zevatech/Juki *.PNP", ".PNP"),
                        Model("FlexProg PM-560 *.CAD", "Zevatech PM-560 *.CAD", ".CAD"),
                        Model("FlexProg ASM800*.CAD", "Zevatech ASM800 *.CAD", ".CAD"),
                    }});
  // Returned by value. MachineCatalogue keeps the only stored copy.
  return makers;
}

}  // namespace

// A function-local static is set up once, on the first call (thread-safely since C++11), and lives
// until the program ends. References and pointers into it therefore stay valid, including those
// handed out by FindMachineModel.
const std::vector<MachineMaker>& MachineCatalogue() {
  static const std::vector<MachineMaker> catalogue = BuildCatalogue();
  return catalogue;
}

// Returns nullptr for any index outside the catalogue, including -1 for a combo with nothing
// selected. An out-of-range row under a valid maker also gives nullptr rather than the maker's
// first model.
const MachineModel* FindMachineModel(int maker_index, int model_row) {
  const auto& makers = MachineCatalogue();
  if (maker_index < 0 || maker_index >= static_cast<int>(makers.size())) return nullptr;
  const auto& models = makers[static_cast<size_t>(maker_index)].Models;
  if (model_row < 0 || model_row >= static_cast<int>(models.size())) return nullptr;
  return &models[static_cast<size_t>(model_row)];
}

// Clears the combo first, so calling this again does not list the makers twice. It adds only
// names, so the item index is the only link back to the catalogue.
void LoadMakerList(TComboBox& combo) {
  combo.Items.Clear();
  for (const auto& maker : MachineCatalogue()) combo.Items.Add(maker.Name);
}

// Takes the text after the last dot. ".BRD" gives "BRD", "PCB.CSV" gives "CSV", ".@#%" gives
// "@#%", and a suffix with no dot comes back unchanged. Letter case is kept, so ".gx8" gives
// "gx8".
std::string StandardExtension(const std::string& suffix) {
  const size_t dot = suffix.rfind('.');
  return dot == std::string::npos ? suffix : suffix.substr(dot + 1);
}

// The extension is used twice, once in the description and once in the pattern, followed by the
// "All files" pair. For example ".BRD" gives "BRD file (*.BRD)|*.BRD|All files (*.*)|*.*".
std::string StandardFilter(const std::string& suffix) {
  const std::string extension = StandardExtension(suffix);
  return extension + " file (*." + extension + ")|*." + extension + "|All files (*.*)|*.*";
}
