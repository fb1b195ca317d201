// The QP132 program's fixed blocks, one table per block in file order, and
// its row forms. Its placements and feeder slots are numbered by digits.
#include "machines/fuji/fuji_qp_xp_family.h"
#include "model/c_format.h"

namespace {

// kQpXpStyle writes values as given: numbers stand bare and texts carry their own quotes.
constexpr PgoKey kStructHeader[] = {
    {"FILETYPE", "1"}, {"FILESTRUCT", "57"}, {"REVISION", "\"0000\""}, {"GENERATOR", "\"Quorvantel\""}};
// The mark name is fixed; DATE and TIME, given as nullptr, take the board's date and time.
constexpr PgoKey kMarkHeader[] = {
    {"NAME", "\"Mark1\""}, {"REVISION", "\"0000\""}, {"DATE", nullptr}, {"TIME", nullptr}, {"MARKTYPE", "\"F\""}};
constexpr PgoKey kMarkData[] = {{"GMKPTN", "0"},   {"GMKSIZA", "1.025"}, {"GMKSIZC", "0.500"}, {"GMKBORW", "1"},
                                {"GMKLVL", "128"}, {"GMKLORS", "1"},     {"GMKSCAN", "5.50"}};
constexpr PgoKey kNozzleHeader[] = {{"REVISION", "\"0000\""}, {"DATE", nullptr}, {"TIME", nullptr}, {"NAME", nullptr}};

// MARKDT has no unit of its own; it stays in the MARK unit opened by the row before, so the order
// of these rows matters.
constexpr QpXpBlock kOpening[] = {
    {"STRUCT", 1, "HEADER-", kStructHeader},
    {"MARK", 1, "HEADER-", kMarkHeader},
    {nullptr, 1, "MARKDT-", kMarkData},
    {"NOZZLE", 1, "HEADER-", kNozzleHeader},
};

constexpr const char* kNozzleColumns[] = {"GNAMN",  "GCCNN",    "GNANAM", "NSPNAME", "GNANS",
                                          "NSPNSIZY", "GNATYP", "GNABPN", "NSPBTYPE"};

// DEV_NUM and EL_NUM both take the feeder count; NAME takes the input name without extension,
// since this model's program_name_has_extension is false.
constexpr PgoKey kProgramHeader[] = {
    {"NAME", nullptr},     {"REVISION", "\"0002\""}, {"DATE", nullptr},   {"TIME", nullptr},   {"MCTYPE", "\"QP132\""},
    {"SEQSCALE", "1.00"}, {"DEV_NUM", nullptr},     {"EL_NUM", nullptr}, {"TRAY_NUM", "0"},
};

constexpr const char* kSequenceColumns[] = {"GSQSN",   "GSQBN",   "GSQST", "GSQSC",       "GSQX",  "GSQY",
                                            "GSQQ",    "GSQMN",   "GSQMM", "GSQSM",       "PLACEBEFORE",
                                            "GSQCM",   "GSQTS",   "GSQSTN", "GSQSLTN",    "GSQSSLTN", "GSQINDEX"};

// GPBCOX and GPBCOY take the board sizes with three decimals; every other value is fixed.
constexpr PgoKey kProgramHead[] = {
    {"GMAPSW", "0"},       {"GPBCOPP", "0.00"}, {"GCCFBN", "\"MyFamily\""}, {"GPBQPPSA", "0"},
    {"GPBPSO", "0.00"},    {"GPBQPLF", "0.00"}, {"GPBQPIM", "3535"},        {"GPBLMBPN", "\"\""},
    {"GPBCOMAT", "0.0"},   {"GPBCOMPT", "0.2"}, {"GPBCOX", nullptr},        {"GPBCOY", nullptr},
    {"GPBCOTH", "1.000"},  {"GCCQTY", "0"},     {"GMAPRT", "1"},            {"GSMSQQ", "12"},
};

// Seven columns, matching DeviceRow's seven fields, the first of which is empty.
constexpr const char* kDeviceColumns[] = {"GUTSTN", "GUTSLTN", "GUTSSLTN", "GUTPDN", "GUTDCN", "GUTNSLTN", "GUTNSSLT"};

// Only NAME, DATE and TIME vary: NAME is the part name of the feeder's first component, and the
// remaining keys repeat unchanged for every feeder.
constexpr PgoKey kPartsHeader[] = {
    {"NAME", nullptr},      {"REVISION", "\"0000\""}, {"DATE", nullptr},              {"TIME", nullptr},
    {"PMABAR", "\"\""},     {"COMMENT", "\"0805\""},  {"PTPNAME", "\"sample-1608\""}, {"CMPNAME", "\"D0804\""},
};
// ComponentQty takes the feeder's Used count.
constexpr PgoKey kPartIdentity[] = {{"PMAPP", "1"}, {"PMADC", "0"}, {"ComponentQty", nullptr}};
constexpr PgoKey kPartForm[] = {{"PTPSZBX", "1.600"}, {"PTPSZBY", "0.800"}, {"PTPMNH", "0.450"}, {"NeedGlue", "0 "}};
constexpr PgoKey kTolerance[] = {
    {"PTPTLBX", "0.30"}, {"PTPTLBY", "0.20"}, {"PTPTLCL", "100"}, {"PTPTLPX", "0.00"}, {"PTPTLPY", "0.00"}};
// PTPTLPQ comes one tab deep, after the TOLEINF keys.
constexpr PgoKey kToleranceShallow[] = {{"PTPTLPQ", "0"}};
constexpr PgoKey kVision[] = {
    {"PTPVIPL", "0"}, {"PTPVILCA", "0"}, {"PTPVILB", "0"}, {"PTPVICVT", "10"}, {"PENVILIT", "0"}};
constexpr PgoKey kEnvironment[] = {
    {"PENNMI", "2.5"}, {"PENNMA", "3.7"},   {"PENNZN", "\"MO25\""}, {"PENNTYP", "0"},  {"PENNZT", "2.5"},
    {"PENBLM", "17"},  {"PENSPD1", "100"}, {"PENCRTRZ", "0"},      {"PTPCRDCT", "0"}, {"PENVIQCT", "0"},
};
constexpr PgoKey kCarrying[] = {
    {"PTPCRAPO", "0"},   {"PTPCRPUX", "0.00"}, {"PTPCRPUY", "0.00"}, {"PTPCRPUZ", "0.00"},
    {"PTPCRRSC", "0.0"}, {"PTPCRPRT", "1"},    {"PENCRPLZ", "0.0"},  {"PTPCRRCV", "2"},
};
constexpr PgoKey kPackage[] = {
    {"FDRTYPE", "\"Paper\""}, {"TAPEWIDTH", "\"8mm\""}, {"FEEDPITCH", "4"},     {"REELDIAMETER", "0"},
    {"TAPEDEPTH", "0.5"},     {"DOADVVACUUM", "0"},     {"CHKBEFOREFEED", "0"}, {"TAPEARMLENGTH", "0"},
    {"PPCQPFT", "1"},         {"PPCMNPT", "-1"},
};

// Only the header opens a PARTS unit, and the other blocks follow in it for every feeder. PRTIDDT
// and PRTFORM stand at level 2, the rest at 1. ENVDT's keys go under ELEMENT "QP132ENVDT-" at
// three tabs.
constexpr QpXpBlock kParts[] = {
    {"PARTS", 1, "HEADER-", kPartsHeader},
    {nullptr, 2, "PRTIDDT-", kPartIdentity},
    {nullptr, 2, "PRTFORM-", kPartForm},
    {nullptr, 1, "TOLEINF-", kTolerance, kToleranceShallow},
    {nullptr, 1, "VISION-", kVision},
    {nullptr, 1, "ENVDT", kEnvironment, {}, "QP132ENVDT-"},
    {nullptr, 1, "CARRING-", kCarrying},
    {nullptr, 1, "PACKCLS-", kPackage},
};

// GNAMN 1 to 16 and GCCNN 1 to 4 inside each, GCCNN counting fastest: 64
// rows of one nozzle, whatever the board holds.
std::vector<std::string> NozzleRows() {
  // The 5th row is gnamn 2, gccnn 1: 2,1,"ACGPN8025",... The rows never depend on the board.
  std::vector<std::string> rows;
  for (int gnamn = 1; gnamn <= 16; ++gnamn)
    for (int gccnn = 1; gccnn <= 4; ++gccnn)
      rows.push_back(FastFormat("%i,%i,\"ACGPN8025\",\"ACGPN8025\",1.0,0.0,0,8,\"Standard\"", gnamn, gccnn));
  return rows;
}

// The hundreds, tens and units digits of n.
int Digit(int n, int place) { return (n / place) % 10; }

// Fields 15 (empty) to 17: the running number n twice, whole.
std::string PlacementRow(const QpXpPlacement& p) {
  // Number 123 gives 1,2,3 in front and 123,123 near the end. Number 1005 gives 0,0,5, the same
  // front digits as number 5, which is why the writer warns past 999.
  return FastFormat("%i,%i,%i,\"D\",\"%s\",%.3f,%.3f,%.3f,0,1,2,\"\",0,0,,%i,%i,0", Digit(p.number, 100),
                    Digit(p.number, 10), Digit(p.number, 1), p.designator.c_str(), static_cast<double>(p.x),
                    static_cast<double>(p.y), static_cast<double>(p.rotation), p.number, p.number);
}

// The slot is the tens and units digits of a running number from 2.
std::string DeviceRow(const QpXpDevice& d) {
  // Index 0 gives slot 2, written 0,2. Index 98 gives slot 100, written 0,0, and index 100 gives
  // slot 102, repeating the first row's 0,2.
  const int slot = d.index + 2;
  return FastFormat(",%i,%i,\"%s\",\"%s\",0,0", Digit(slot, 10), Digit(slot, 1), d.part_name.c_str(),
                    d.part_name.c_str());
}

}  // namespace

// The limits follow from the digits: three digits hold placements 1 to 999, and two digits hold
// slots 2 to 99, which is 98 feeders.
const QpXpModel kFujiQP132 = {
    .generating = "generating Fuji QP132 file...",
    .caution = "Not quite working!!!...",
    .opening = kOpening,
    .nozzle_block = "QP132+",
    .nozzle_columns = kNozzleColumns,
    .nozzle_rows = NozzleRows,
    .program_name_has_extension = false,
    .program_header = {"PROGRAM", 1, "HEADER-", kProgramHeader},
    .sequence_columns = kSequenceColumns,
    .marks_have_part_names = false,
    .placement_row = PlacementRow,
    .program_head = {nullptr, 1, "PGHEAD-", kProgramHead},
    .device_block_level = 2,
    .device_columns = kDeviceColumns,
    .device_row = DeviceRow,
    .parts = kParts,
    .most_numbered_placements = 999,
    .most_numbered_feeders = 98,
};
