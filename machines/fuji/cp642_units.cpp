// The CP642 program's fixed blocks as the machine's own programs hold them.
// A value of nullptr is filled from the board (dates, names, sizes, counts);
// texts stand with their double quotes, numbers bare, exactly as the machine
// writes them ("0.5", "1.0", "-1").
#include "machines/fuji/cp642_units.h"

#include "model/c_format.h"

namespace {

// These are the indent levels passed to the Pgo line writers. Level 1 is for block lines and level
// 2 for their keys or table rows. Level 3 is for the keys under the ENVDT element record, one
// level deeper.
constexpr int kBlockLevel = 1;
constexpr int kKeyLevel = 2;
constexpr int kElementKeyLevel = 3;

// clang-format off
const PgoKey kStructHeader[] = {
    {"FILETYPE", "1"}, {"FILESTRUCT", "57"}, {"REVISION", "\"0000\""},
};

// DATE and TIME hold nullptr, and this block is written with ProgramValues, which returns the
// run's date and time for those two keys.
const PgoKey kMarkHeader[] = {
    {"MARKTYPE", "\"F\""}, {"REVISION", "\"0000\""}, {"DATE", nullptr}, {"TIME", nullptr}, {"NAME", "\"B-120\""},
};

const PgoKey kMarkData[] = {
    {"GMKPTN", "0"}, {"GMKBORW", "0"}, {"GMKLVL", "128"}, {"GMKLORS", "0"}, {"GMKSCAN", "5"},
    {"GMKSIZA", "1"}, {"GMKSIZB", "0"}, {"GMKSIZC", "0.5"}, {"GMKSIZX", "0"}, {"GMKSIZY", "0"},
};

// NAME is fixed here. In kProgramHeader, by contrast, NAME is nullptr and ProgramValues maps it to
// the job text.
const PgoKey kNozzleHeader[] = {
    {"REVISION", "\"0000\""}, {"DATE", nullptr}, {"TIME", nullptr}, {"NAME", "\"CP642\""},
};

const char* const kNozzleColumns[] = {"GCCNN", "GNANS", "GNABPN", "GNANBL", "GNATYP"};
// Each row gives one value for each of the five kNozzleColumns, in column order. A row with a
// different count would not line up with the column line.
const char* const kNozzleRows[] = {
    "1,0.7,12,0.15,0", "2,1,12,0.2,0", "3,1.3,12,0.2,0", "4,1.8,12,0.2,0", "5,2.5,12,0.2,0", "6,3.7,20,0.2,0",
};

const PgoKey kProgramHeader[] = {
    {"REVISION", "\"0000\""}, {"MCTYPE", "\"CP642\""}, {"DATE", nullptr}, {"TIME", nullptr}, {"NAME", nullptr},
    {"N_MAX", "245"}, {"PRODQTY", "0"}, {"PCBNAME", "\"Quorvantel_Fuji_CP642\""}, {"SEQNAME", nullptr},
    {"UNT1NAME", nullptr}, {"UNT1TYPE", "\"CP-140\""}, {"DEV_NUM", nullptr}, {"EL_NUM", nullptr},
    {"SEQSCALE", "1"},
};

// ProgramValues maps GPBCOX and GPBCOY to the board size, which texts already holds formatted with
// "%5.2f". A board 100 wide therefore reads "100.00".
const PgoKey kProgramHead[] = {
    {"GPBCOOX", "0"}, {"GPBCOOY", "0"}, {"GPBCOX", nullptr}, {"GPBCOY", nullptr}, {"GPBCOPP", "0"},
    {"GSMSQQ", "67"}, {"GCCQTY", "0"}, {"GPBCOX1", "12"}, {"GPBCOY1", "0"}, {"GPBCOX2", "0"},
    {"GPBCOY2", "0"}, {"GMKFN", "\"B-120\""}, {"GMAPSW", "0"}, {"GMKBN", "\"\""}, {"GPBCOTH", "0.4"},
    {"GMAPRT", "1"}, {"GPBCPDCF", "0"}, {"GPBCOMAT", "0"}, {"GPBCOMPT", "0"}, {"GPBCPTSM", "3"},
    {"GPBPCBLM", "0"}, {"GPBLMBPN", "\"\""}, {"GPBCCOT", "0"}, {"GNAN", "\"CP642\""}, {"GCCHOST", "1"},
    {"GPBCOPT", "0"},
};

// In each PARTS unit the lambda maps NAME and PTPNAME to the part type's pattern. CMPNAME stays
// the same for every part type.
const PgoKey kPartsHeader[] = {
    {"REVISION", "\"0000\""}, {"DATE", nullptr}, {"TIME", nullptr}, {"NAME", nullptr}, {"PTPNAME", nullptr},
    {"CMPNAME", "\"D0802\""},
};

const PgoKey kPartIds[] = {{"PMADC", "0"}, {"PMA90", "0"}, {"PMAPP", "0"}};

const PgoKey kPartForm[] = {
    {"PTPMNH", "0.35"}, {"PTPSZBX", "1.0"}, {"PTPSZBY", "0.55"}, {"PTPSZLPT", "0"}, {"PTPSZLWD", "0"},
    {"PTPSZLLX", "0"}, {"PTPSZLLY", "0"}, {"PTPVIFPC", "0"}, {"PTPVIFPL", "0"}, {"PTPFPX1", "0"},
    {"PTPFPY1", "0"}, {"PTPFPX2", "0"}, {"PTPFPY2", "0"}, {"PTPFPBC", "0"}, {"PTPFPALG", "0"},
    {"PTPSZAPL", "0"},
};

const char* const kSideColumns[] = {"PCCSID", "PTPSZLQ", "PTPSZLI"};
// There are four side rows, numbered 0 to 3. Each gives one value per kSideColumns entry.
const char* const kSideRows[] = {
    "0,0,\"0000000000000000000000000000000000000000000000000000000000000000\"",
    "1,0,\"0000000000000000000000000000000000000000000000000000000000000000\"",
    "2,0,\"0000000000000000000000000000000000000000000000000000000000000000\"",
    "3,0,\"0000000000000000000000000000000000000000000000000000000000000000\"",
};

const PgoKey kVision[] = {
    {"PTPMNCVN", "1"}, {"PTPVICN", "1"}, {"PTPVIVS", "0"}, {"PTPVICLO", "0"}, {"PTPVIPL", "0"},
    {"PTPVILCA", "0"}, {"PTPVICVT", "10"}, {"PENVILIT", "0"}, {"PTPVISAX", "0"}, {"PTPVISAY", "0"},
    {"PTPVILB", "0"},
};

const PgoKey kCarrying[] = {
    {"PTPCRRSC", "0"}, {"PTPCRPRT", "1"}, {"PTPCRRPT", "1"}, {"PTPCRPCK", "0"}, {"PTPCRRCV", "0"},
    {"PENCRPMD", "0"}, {"PTPCRAPO", "0"}, {"PENSN", "0"}, {"PTPCRPUX", "0"}, {"PTPCRPUY", "0"},
    {"PTPCRPUZ", "0"}, {"PENCRPLF", "0"}, {"PENCRPLZ", "0"}, {"PENCRPLX", "0"}, {"PENCRPLY", "0"},
    {"PTPPQ", "0"}, {"PENCROP", "0"}, {"PTPCRPLC", "0"},
};

const PgoKey kCoplanarity[] = {
    {"PTPCOCOT", "1"}, {"PTPCOLIT", "1"}, {"PTPCOYOF", "0.15"}, {"PTPCOC", "0"}, {"PTPCOCHT", "1"},
    {"PTPCOYSH", "0"}, {"PTPCOBMP", "0"}, {"PTPCOSMP", "0"},
};

// The machine's own key spellings: "PCC..." keys stand among the "PPC..." ones.
const PgoKey kPackageClass[] = {
    {"PPCFDPP", "0"}, {"PPCMNPT", "81"}, {"PPCMNTT", "0"}, {"PPCTRCPX", "0"}, {"PPCTRCPY", "0"},
    {"PPCTRCX", "0"}, {"PPCTRCY", "0"}, {"PPCTRFPX", "0"}, {"PPCTRFPH", "0"}, {"PPCTRFPY", "0"},
    {"PPCTRTPX", "0"}, {"PPCTRTPH", "0"}, {"PPCTRTPY", "0"}, {"PPCTRTPQ", "-1"}, {"PCCTRFPZ", "0"},
    {"PPCTRTHN", "0"}, {"PPCTRMRP", "0"}, {"PPCTRMRS", "0"}, {"PCCTRPOZ", "0"}, {"PPCTURCO", "0"},
    {"PPCQPFT", "5"}, {"PPCTRDX", "0"}, {"PPCTRDY", "0"}, {"PPCDVOF", "0"}, {"PPCQFW", "1"},
    {"PCCCOX", "0"}, {"PCCCOY", "0"}, {"PPCFDEC", "4"}, {"PPCTPCPY", "0"},
};

const PgoKey kReflow[] = {
    {"PENRLMD", "0"}, {"PENRLWO", "0"}, {"PENRLSO", "0"}, {"PENRLEO", "0"}, {"PENDPSP", "0"},
    {"PENDPTM", "0"}, {"PENDPITV", "0"},
};

const PgoKey kTolerance[] = {
    {"PTPTLBX", "0.3"}, {"PTPTLBY", "0.2"}, {"PTPTLPX", "0"}, {"PTPTLPY", "0"}, {"PTPTLPQ", "30"},
    {"PTPTLCL", "100"},
};

const char* const kLeadColumns[] = {
    "PGDELSN", "PGDELX", "PGDELY", "PGDELP", "PGDELL", "PGDELW",
    "PGDELQ", "PGDELLT", "PGDELWT", "PGDELCT", "PGDELPP", "PGDELR",
};
// This is a single row of twelve zeros, one for each kLeadColumns entry.
const char* const kLeadRows[] = {"0,0,0,0,0,0,0,0,0,0,0,0"};

const char* const kTrayColumns[] = {"PCCTRY", "PPCTRIF"};
// This is the number of tray rows. It is also the length of the first tray's string of '1'
// characters.
constexpr int kTrayRows = 32;

const PgoKey kEnvironment[] = {
    {"PENNZT", "0.0"}, {"PTPCRDOX", "0"}, {"PENSPD1", "100"}, {"PENBLM", "12"}, {"PENVICT", "1"},
    {"PENCRTS", "0"}, {"PENNMA", "1"}, {"PENCRPS", "0"}, {"PENNMI", "1"}, {"PENNZN", "\"\""},
    {"PENCRTRZ", "100"}, {"PENCRTRT", "0"}, {"PTPCRDCT", "0"}, {"PCCCRFT", "1"}, {"PENCRCV", "0"},
    {"PENCRCN", "0"}, {"PENCRCL", "0"}, {"PENCRCOR", "0"}, {"PENCRCOL", "0"}, {"PPCDVN", "\"MD0802\""},
    {"PENCRMCS", "0"}, {"PENFCSPN", "10"}, {"PENFCFD", "0"}, {"PENFCDD", "0"}, {"PENFCSCH", "2"},
    {"PENFCSDS", "0.5"}, {"PTPQPFQ", "0"}, {"PTPQPDF", "0"}, {"PENFCDT", "2"}, {"PENFCOFX", "0"},
    {"PENFCOFY", "0"}, {"PENCRPPQ", "0"}, {"PENVICM1", "0"}, {"PENVICM2", "0"}, {"PENVICM3", "0"},
    {"PENVICM4", "0"}, {"PENSCSP", "0"}, {"PENNTYP", "0"}, {"PENPDSTT", "0"},
};
// clang-format on

using ComputedValue = std::function<std::string(std::string_view key)>;

// Writes the block line at kBlockLevel, then hands the keys and the computed function to
// WritePgoKeys at kKeyLevel.
void WriteBlock(OutputFile& out, const char* name, std::span<const PgoKey> keys, const ComputedValue& computed) {
  WritePgoLine(out, PgoBlockLine(kCp642Style, kBlockLevel, name));
  WritePgoKeys(out, kCp642Style, kKeyLevel, keys, computed);
}

void WriteBlock(OutputFile& out, const char* name, std::span<const PgoKey> keys) {
  // Used for tables with no nullptr values. The function passed returns an empty string for any
  // key.
  WriteBlock(out, name, keys, [](std::string_view) { return std::string(); });
}

// The values the STRUCT, MARK, NOZZLE and PROGRAM units take from the run.
ComputedValue ProgramValues(const Cp642Texts& texts) {
  // The lambda holds texts by reference, so the Cp642Texts must live until every write that uses
  // the lambda is done. Each caller here uses the lambda within the same call. Any key not listed
  // below yields an empty string.
  return [&texts](std::string_view key) -> std::string {
    if (key == "DATE") return texts.date;
    if (key == "TIME") return texts.time;
    if (key == "NAME") return texts.job;
    if (key == "SEQNAME" || key == "UNT1NAME") return texts.sequence;
    if (key == "DEV_NUM") return FastFormat("%i", texts.devices);
    if (key == "EL_NUM") return FastFormat("%i", texts.parts);
    if (key == "GPBCOX") return texts.board_x;
    if (key == "GPBCOY") return texts.board_y;
    return std::string();
  };
}

void WriteTable(OutputFile& out, const char* name, std::span<const char* const> columns,
                std::span<const char* const> rows) {
  // A table block is the block line, followed by the column line and the rows at key level.
  WritePgoLine(out, PgoBlockLine(kCp642Style, kBlockLevel, name));
  WritePgoTable(out, kCp642Style, kKeyLevel, columns, rows);
}

}  // namespace

// WriteFujiCP642 calls this before WriteCp642ProgramHead, which puts the STRUCT, MARK and NOZZLE
// units ahead of PROGRAM in the file.
void WriteCp642OpeningUnits(OutputFile& out, const Cp642Texts& texts) {
  WritePgoLine(out, PgoUnitLine("STRUCT"));
  WriteBlock(out, "HEADER-", kStructHeader);
  WritePgoLine(out, PgoUnitLine("MARK"));
  // The MARK header takes DATE and TIME from texts. MARKDT has no nullptr values, so it uses the
  // empty default.
  WriteBlock(out, "HEADER-", kMarkHeader, ProgramValues(texts));
  WriteBlock(out, "MARKDT-", kMarkData);
  WritePgoLine(out, PgoUnitLine("NOZZLE"));
  // The NOZZLE header takes DATE and TIME from texts; its NAME is fixed in the table.
  WriteBlock(out, "HEADER-", kNozzleHeader, ProgramValues(texts));
  WriteTable(out, "CP642+", kNozzleColumns, kNozzleRows);
}

void WriteCp642ProgramHead(OutputFile& out, const Cp642Texts& texts) {
  WritePgoLine(out, PgoUnitLine("PROGRAM"));
  WriteBlock(out, "HEADER-", kProgramHeader, ProgramValues(texts));
  // PGHEAD also uses ProgramValues, which maps GPBCOX and GPBCOY to the board size.
  WriteBlock(out, "PGHEAD-", kProgramHead, ProgramValues(texts));
}

// This is called once per part type, with the pattern already quoted. Every block except the
// header comes out the same for all part types.
void WriteCp642PartsUnit(OutputFile& out, const Cp642Texts& texts, const std::string& pattern) {
  WritePgoLine(out, PgoUnitLine("PARTS"));
  // Any key other than DATE and TIME gets the pattern. Among the nullptr keys of kPartsHeader,
  // that leaves only NAME and PTPNAME.
  WriteBlock(out, "HEADER-", kPartsHeader, [&](std::string_view key) {
    if (key == "DATE") return texts.date;
    if (key == "TIME") return texts.time;
    return pattern;  // NAME and PTPNAME
  });
  WriteBlock(out, "PRTIDDT-", kPartIds);
  WriteBlock(out, "PRTFORM-", kPartForm);
  WriteTable(out, "PRTSID+", kSideColumns, kSideRows);
  WriteBlock(out, "VISION-", kVision);
  WriteBlock(out, "CARRING-", kCarrying);
  WriteBlock(out, "CPLNRTY-", kCoplanarity);
  WriteBlock(out, "PACKCLS-", kPackageClass);
  WriteBlock(out, "REFLOW-", kReflow);
  WriteBlock(out, "TOLEINF-", kTolerance);
  WriteTable(out, "ELDT+", kLeadColumns, kLeadRows);
  // The tray table: the first tray holds all 32 pockets, the other 31 none.
  WritePgoLine(out, PgoBlockLine(kCp642Style, kBlockLevel, "TRAYINF+"));
  WritePgoLine(out, PgoColumnLine(kCp642Style, kKeyLevel, kTrayColumns));
  // Row 1 carries a quoted string of 32 '1' characters. Rows 2 to 32 each carry an empty quoted
  // string, giving 32 rows in all.
  WritePgoLine(out, PgoRowLine(kCp642Style, kKeyLevel, "1," + PgoQuoted(std::string(kTrayRows, '1'))));
  for (int tray = 2; tray <= kTrayRows; ++tray)
    WritePgoLine(out, PgoRowLine(kCp642Style, kKeyLevel, FastFormat("%i,\"\"", tray)));
  // ENVDT has no "+" or "-" suffix and holds one ELEMENT record line. Its keys are written one
  // level deeper, at kElementKeyLevel.
  WritePgoLine(out, PgoBlockLine(kCp642Style, kBlockLevel, "ENVDT"));
  WritePgoLine(out, PgoRecordLine(kCp642Style, kKeyLevel, "ELEMENT", "CP642ENVDT-"));
  // No computed function is passed here, and every value in kEnvironment is fixed in the table.
  WritePgoKeys(out, kCp642Style, kElementKeyLevel, kEnvironment);
}
