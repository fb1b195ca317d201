// The XP142 program's fixed blocks, one table per block in file order, and
// its row forms. Its rows name the feeder by its number.
#include "machines/fuji/fuji_qp_xp_family.h"
#include "model/c_format.h"

namespace {

// GENERATOR is left out here; it is written from kStructShallow at one tab, after these three
// keys.
constexpr PgoKey kStructHeader[] = {{"FILETYPE", "1"}, {"FILESTRUCT", "16441"}, {"REVISION", "\"0000\""}};
constexpr PgoKey kStructShallow[] = {{"GENERATOR", "\"Quorvantel\""}};
constexpr PgoKey kMarkHeader[] = {
    {"NAME", "\"Mark1\""}, {"REVISION", "\"0000\""}, {"DATE", nullptr}, {"TIME", nullptr}, {"MARKTYPE", "\"F\""}};
// Only four mark keys, all fixed; DATE and TIME come from the mark header above.
constexpr PgoKey kMarkData[] = {{"GMKPTN", "0"}, {"GMKSIZA", "2.000"}, {"GMKBORW", "1"}, {"GMKSCAN", "3.000"}};
constexpr PgoKey kNozzleHeader[] = {{"REVISION", "\"0000\""}, {"DATE", nullptr}, {"TIME", nullptr}, {"NAME", nullptr}};

constexpr QpXpBlock kOpening[] = {
    {"STRUCT", 1, "HEADER-", kStructHeader, kStructShallow},
    {"MARK", 1, "HEADER-", kMarkHeader},
    {nullptr, 1, "MARKDT-", kMarkData},
    {"NOZZLE", 1, "HEADER-", kNozzleHeader},
};

// Four columns, matching the four fields of each fixed row below.
constexpr const char* kNozzleColumns[] = {"GCCNN", "GNANAM", "NSPNAME", "GNANS"};
// Twelve rows, the same for every board.
constexpr const char* kNozzleRows[] = {
    "1,\"M010\",\"ADNPN8232\",1.0",  "2,\"M010\",\"ADNPN8232\",1.0",  "3,\"M010\",\"ADNPN8232\",1.0",
    "4,\"M010\",\"ADNPN8232\",1.0",  "5,\"M010\",\"ADNPN8232\",1.0",  "6,\"M010\",\"ADNPN8232\",1.0",
    "7,\"M010\",\"ADNPN8232\",1.0",  "8,\"M010\",\"ADNPN8232\",1.0",  "9,\"M010\",\"ADNPN8232\",1.0",
    "10,\"M010\",\"ADNPN8232\",1.0", "11,\"M010\",\"ADNPN8232\",1.0", "12,\"M025\",\"ADNPN8262\",2.5",
};

// The program header carries the sample program's own date and time.
constexpr PgoKey kProgramHeader[] = {
    {"NAME", nullptr},         {"REVISION", "\"0002\""}, {"DATE", "\"12/06/09\""},
    {"TIME", "\"22:15:45\""}, {"MCTYPE", "\"XP142\""},  {"SEQSCALE", "1.00"},
};

// Eighteen columns, as many as PlacementRow's fields and as the mark rows', which reach eighteen
// through their "markN" field.
constexpr const char* kSequenceColumns[] = {"GSQSN", "GSQBN", "GSQST",       "GSQSC", "GSQX",  "GSQY",
                                            "GSQQ",  "GSQPNA", "GSQMN",      "GSQMM", "GSQSM", "PLACEBEFORE",
                                            "GSQCM", "GSQTS", "GSQHN",       "GSQSTN", "GSQSLTN", "GSQDN"};

// Only GPBCOX and GPBCOY take values from the board, its sizes with three decimals.
constexpr PgoKey kProgramHead[] = {
    {"GMAPSW", "0"},      {"GPBCOPP", "0.00"},   {"GPBLMBPN", "\"\""}, {"GPBSLS", "0.0"},  {"GPBCOMAT", "0.0"},
    {"GPBCOMPT", "0.2"}, {"GPBCOMST", "0"},     {"GPBCOX", nullptr},  {"GPBCOY", nullptr}, {"GPBCOTH", "1.000"},
    {"GPBCOPLTH", "0.00"}, {"GCCQTY", "0"},     {"GMAPRT", "1"},
};

// Eight columns, matching DeviceRow's eight fields.
constexpr const char* kDeviceColumns[] = {"GUTDN",  "GUTSTN", "GUTSLTN", "GUTPDN",
                                          "GUTTRYD", "GUTDCN", "GUTNDN",  "GUTNSLTN"};

// NAME takes the part name of the feeder's first component; DATE and TIME take the board's.
constexpr PgoKey kPartsHeader[] = {
    {"NAME", nullptr},      {"REVISION", "\"0000\""}, {"DATE", nullptr},              {"TIME", nullptr},
    {"PMABAR", "\"\""},     {"COMMENT", "\"0805\""},  {"PTPNAME", "\"sample-1608\""}, {"CMPNAME", "\"E1608\""},
};
// ComponentQty takes the feeder's Used count.
constexpr PgoKey kPartIdentity[] = {{"PMAPP", "1"}, {"PMADC", "0"}, {"ComponentQty", nullptr}};
constexpr PgoKey kPartForm[] = {{"PTPSZBX", "1.600"}, {"PTPSZBY", "0.800"}, {"PTPMNH", "0.450"},
                                {"PTPFPBC", "0"},     {"PTPSZAPL", "0.0"},  {"NeedGlue", "0 "}};
constexpr PgoKey kTolerance[] = {
    {"PTPTLBX", "0.30"}, {"PTPTLBY", "0.20"}, {"PTPTLPX", "0.00"}, {"PTPTLPY", "0.00"}, {"PTPTLPQ", "0"}};
constexpr PgoKey kVision[] = {{"PTPVIPL", "0"},     {"PTPVILCA", "0"},    {"PTPVICVT", "10"}, {"PENVILIT", "0"},
                              {"PTPVISAX", "0.00"}, {"PTPVISAY", "0.00"}, {"PTPVIBP", "0"}};
constexpr PgoKey kEnvironment[] = {
    {"PENNMI", "1.0"},    {"PENNMA", "1.3"},   {"PENNZN", "\"ACGPN8025\""}, {"PENFCSPN", "10.0"},
    {"PENSPD1", "100"},   {"PENCRSLZ", "0.0"}, {"PENCRTRZ", "0"},           {"PTPCRDCT", "0"},
};
constexpr PgoKey kCarrying[] = {
    {"PTPCRAPO", "0"},    {"PTPCRPUX", "0.00"}, {"PTPCRPUY", "0.00"}, {"PTPCRPUZ", "0.00"},
    {"PTPCRPRT", "1"},    {"PENCRPMD", "0"},    {"PENCRPLX", "0.00"}, {"PENCRPLY", "0.00"},
    {"PENCRPLZ", "0.0"},  {"PTPCRRPT", "0"},    {"PTPCRRCV", "2"},
};
constexpr PgoKey kPackage[] = {
    {"PCCTRPOZ", "0.0"},      {"FDRTYPE", "\"Paper\""}, {"TAPEWIDTH", "\"8mm\""}, {"FEEDPITCH", "4"},
    {"REELDIAMETER", "0"},    {"TAPEDEPTH", "0.5"},     {"DOADVVACUUM", "0"},     {"CHKBEFOREFEED", "0"},
    {"TAPEARMLENGTH", "0"},   {"PPCTRDX", "0.00"},      {"PPCTRDY", "0.00"},      {"PPCTRTHN", "0.00"},
    {"PPCTRFPX", "0.00"},     {"PPCTRFPY", "0.00"},     {"PPCTRCPX", "0.00"},     {"PPCTRCPY", "0.00"},
    {"PPCTRCX", "0"},         {"PPCTRCY", "0"},         {"PPCMNPT", "51"},
};

// Every block is at level 1, unlike the QP132 PRTIDDT and PRTFORM blocks. ENVDT's keys stand under
// ELEMENT "XP142ENVDT-" one tab deeper.
constexpr QpXpBlock kParts[] = {
    {"PARTS", 1, "HEADER-", kPartsHeader},
    {nullptr, 1, "PRTIDDT-", kPartIdentity},
    {nullptr, 1, "PRTFORM-", kPartForm},
    {nullptr, 1, "TOLEINF-", kTolerance},
    {nullptr, 1, "VISION-", kVision},
    {nullptr, 1, "ENVDT", kEnvironment, {}, "XP142ENVDT-"},
    {nullptr, 1, "CARRING-", kCarrying},
    {nullptr, 1, "PACKCLS-", kPackage},
};

// Copies the fixed rows into a new vector on each call.
std::vector<std::string> NozzleRows() { return {std::begin(kNozzleRows), std::end(kNozzleRows)}; }

// Sequence numbers go on from the two marks; the feeder number names the
// device row twice.
std::string PlacementRow(const QpXpPlacement& p) {
  // The first placement (number 1) is numbered 3, after marks 1 and 2. A part on feeder 7 ends its
  // row with 7,7.
  return FastFormat("%i,1,\"D\",\"%s\",%.3f,%.3f,%.3f,\"%s\",0,1,2,\"\",0,0,0,1,%i,%i", p.number + 2,
                    p.designator.c_str(), static_cast<double>(p.x), static_cast<double>(p.y),
                    static_cast<double>(p.rotation), p.part_name.c_str(), p.feeder, p.feeder);
}

std::string DeviceRow(const QpXpDevice& d) {
  // Feeder 12 holding part C10 gives 12,1,12,"C10",0,"C10",0,0.
  return FastFormat("%i,1,%i,\"%s\",0,\"%s\",0,0", d.feeder, d.feeder, d.part_name.c_str(), d.part_name.c_str());
}

}  // namespace

// No numbering warnings, since the rows carry whole numbers. The program name keeps its extension,
// the mark rows carry part names, and the device block opens at level 1.
const QpXpModel kFujiXP142 = {
    .generating = "generating Fuji XP142 file...",
    .caution = nullptr,
    .opening = kOpening,
    .nozzle_block = "XP142+",
    .nozzle_columns = kNozzleColumns,
    .nozzle_rows = NozzleRows,
    .program_name_has_extension = true,
    .program_header = {"PROGRAM", 1, "HEADER-", kProgramHeader},
    .sequence_columns = kSequenceColumns,
    .marks_have_part_names = true,
    .placement_row = PlacementRow,
    .program_head = {nullptr, 1, "PGHEAD-", kProgramHead},
    .device_block_level = 1,
    .device_columns = kDeviceColumns,
    .device_row = DeviceRow,
    .parts = kParts,
    .most_numbered_placements = 0,
    .most_numbered_feeders = 0,
};
