// Each table is one record: its opening line, then its lines one level
// deeper, as the machine's programs hold them. The mark unit's names differ
// from the part unit's ("PPLYGONEL" and "ARCL+" against "POLYGONEL" and
// "ARCEL+"; "IDENTIFER" beside "IDENTIFIER"): the machine reads them so.
#include "machines/fuji/cp732_records.h"

#include "machines/fuji/fuji_texts.h"
#include "model/c_format.h"
#include "outputs/field_routines.h"

namespace {

// clang-format off
const char* const kStructUnit[] = {R"("UNIT","STRUCT")"};
// The STRUCT unit's header block. WriteCp732Opening writes its GENERATOR line at level 2 straight
// after these lines, so that line reads as one more line of this block.
const char* const kStructHeader[] = {
    R"("BLOCK","HEADER-")",
    R"("FILETYPE","1")", R"("FILESTRUCT","57")", R"("REVISION","0003")",
};
const char* const kMarkUnit[] = {R"("UNIT","MARK")"};
const char* const kMarkHeader[] = {
    R"("BLOCK","HEADER-")",
    R"("NAME","100")", R"("MARKTYPE","F")", R"("REVISION","0000")",
};
// All thirteen values are written as they stand; no board or run data reaches the MARK unit.
const char* const kMarkData[] = {
    R"("BLOCK","MARKDT-")",
    R"("GMKPTN","0")", R"("GMKSIZA","1.025")", R"("GMKSIZC","0.500")", R"("GMKBORW","1")",
    R"("GMKLVL","128")", R"("GMKLORS","1")", R"("GMKSCAN","5.500")", R"("GMKCDP","1")",
    R"("GMKSIZB","0.000")", R"("GMKSIZX","0.000")", R"("GMKSIZY","0.000")", R"("GMKMZTX","0.000")",
    R"("GMKMZTY","0.000")",
};
// This block has only its opening line here. The four elements after it in kMarkAndNozzle sit at
// level 2 beneath it.
const char* const kMarkElements[] = {R"("BLOCK","MARKEL")"};
// A column line, then one row of defaults. Both have twelve entries, so each value falls under its
// column.
const char* const kMarkLine[] = {
    R"("ELEMENT","LEL+")",
    R"("POLARITY","IDENTIFER","TOPX","TOPY","CORNERX","CORNERY","BOTTOMX","BOTTOMY","CORNERRADIUS","XTOLERANCE","YTOLERANCE","ROTATIONTOLERANCE")",
    R"("0","-1","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000")",
};
const char* const kMarkSquare[] = {
    R"("ELEMENT","SQUAREEL+")",
    R"("POLARITY","IDENTIFER","X","Y","LEAN","WIDTH","HEIGHT","CORNERRADIUS","XTOLERANCE","YTOLERANCE","WIDTHTOLERANCE","HEIGHTTOLERANCE","ROTATIONTOLERANCE")",
    R"("0","-1","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000")",
};
// This element has no lines of its own. Its position and point tables follow at level 3 beneath
// it, and both carry POLYKEY "1" in their first column.
const char* const kMarkPolygon[] = {R"("ELEMENT","PPLYGONEL")"};
const char* const kMarkPolygonPosition[] = {
    R"("LEVEL1","POLYPOS+")",
    R"("POLYKEY","POLARITY","SIZETOLERANCE","ENCLOSEDRADICAL","IDENTIFER","XTOLERANCE","YTOLERANCE","ROTATIONTOLERANCE")",
    R"("1","0","0.000","0","-1","0.000","0.000","0.000")",
};
const char* const kMarkPolygonPoint[] = {
    R"("LEVEL1","POLYPOINT+")",
    R"("POLYKEY","X","Y","CORNERRADIUS","XTOLERANCE","YTOLERANCE")",
    R"("1","0.000","0.000","0.000","0.000","0.000")",
};
const char* const kMarkArc[] = {
    R"("ELEMENT","ARCL+")",
    R"("POLARITY","IDENTIFER","CENTERX","CENTERY","ARCRADIUS","STARTANGLE","ENDANGLE","XTOLERANCE","YTOLERANCE","RADIUSTOLERANCE")",
    R"("0","-1","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000")",
};
const char* const kNozzleUnit[] = {R"("UNIT","NOZZLE")"};
// A two-name column line, then six rows numbered 1 to 6, each pairing its number with one nozzle
// text.
const char* const kNozzles[] = {
    R"("BLOCK","CP732+")",
    R"("GNANN","GNANAM")",
    R"("1","R08-013")", R"("2","R08-007")", R"("3","R08-010")",
    R"("4","R16-018")", R"("5","R16-025")", R"("6","R16-037")",
};
const char* const kProgramUnit[] = {R"("UNIT","PROGRAM")"};
const char* const kProgramHeaderBlock[] = {R"("BLOCK","HEADER-")"};
// These lines come after the NAME line. WriteCp732Opening writes NAME between the PROGRAM HEADER-
// block that closes kMarkAndNozzle and these lines.
const char* const kProgramHeaderAfterName[] = {
    R"("REVISION","0003")", R"("MCTYPE","CP732")", R"("RECIPEREV","A.1")",
};
const char* const kProcessOrder[] = {R"("BLOCK","PROCORDER")"};
// These are the last lines WriteCp732Opening writes. Whatever the caller writes next at level 3
// lands inside this element: ORDER and TERMFLAG in the CP732 file, or the open ORDER line in the
// Flexa file.
const char* const kOrder[] = {
    R"("ELEMENT","ORDER-")",
    R"("PNLCOUNT","1")",
};

const char* const kDevice[] = {R"("BLOCK","DEVICE")"};
// The two stages both start at slot 1 and differ only in group key and label.
const char* const kStage1[] = {
    R"("ELEMENT","STAGE1+")",
    R"("GROUPKEY","GROUPLABEL","CLASS","STARTSLOT")",
    R"("1","TAPE1","0","1")",
};
const char* const kStage2[] = {
    R"("ELEMENT","STAGE2+")",
    R"("GROUPKEY","GROUPLABEL","CLASS","STARTSLOT")",
    R"("2","TAPE2","0","1")",
};
const char* const kFeederGroup[] = {R"("BLOCK","FEEDER GROUP")"};
// Only the column line is fixed here. The seven columns match the seven fields of each feeder row
// in cp732.cpp, which are written at level 3 under this element. The slot position comes first and
// the zero-padded feeder number second.
const char* const kFeeders1[] = {
    R"("ELEMENT","01+")",
    R"("POS","FDRKEY","PARTNUMBER","FEEDCOUNT","ALTFDRKEY","SUBPOS","TRAYDIR")",
};
// This element has the same columns in another order, with one row of defaults. Its FDRKEY "000"
// is the text Cp732PlacementRow writes for a component with no feeder.
const char* const kFeeders2[] = {
    R"("ELEMENT","02+")",
    R"("FDRKEY","POS","SUBPOS","ALTFDRKEY","PARTNUMBER","TRAYDIR","FEEDCOUNT")",
    R"("000","0","0","000","","0","1")",
};
// Only the column line is fixed here. The two mark rows and Cp732PlacementRow's rows follow at
// level 2, each with sixteen fields to match these sixteen columns.
const char* const kSequence[] = {
    R"("BLOCK","SEQUENCE+")",
    R"("LOCKEY","GSQBN","GSQST","REF","GSQX","GSQY","GSQQ","GSQPNA","GSQMN","GSQMM","GSQSM","GSQSM1","GSQSM2","PLACEBEFORE","GSQCM","FDRKEY")",
};

const char* const kProgramHeadBlock[] = {R"("BLOCK","PGHEAD-")"};
// WriteCp732ProgramHead writes GPBCOX and GPBCOY, the board size, between this table and
// kProgramHeadAfterSize.
const char* const kProgramHeadBeforeSize[] = {
    R"("TABLEMODE","0")", R"("GMAPSW","0")", R"("GPBCOPP","0.000")", R"("GPBPCBD","0.000")",
    R"("GPBMPS","1")", R"("GPBPLOSQ","0")", R"("GPBCPTSM","1")", R"("GPBPCBLM","0")",
    R"("GPBCCOT","2")", R"("GPBLMBPN","")", R"("GPBCOMAT","0.000")", R"("GPBCOMPT","0.000")",
};
const char* const kProgramHeadAfterSize[] = {
    R"("GPBCOTH","1.00")", R"("GCCQTY","0")", R"("GPBCOOX","0.000")", R"("GPBCOOY","0.000")",
};

const char* const kPartNumberBlock[] = {R"("BLOCK","PARTNO")"};
const char* const kPartNumberHeader[] = {R"("ELEMENT","HEADER-")"};
// The PACKAGE text here is the same as in kPackageHeader, the only PACKAGE block the program
// writes.
const char* const kPartNumberAfterShape[] = {
    R"("PACKAGE","D0802")", R"("PMABAR","")", R"("PARTCOMMENT","")",
};
// This table is written as a record at level 2, so its two lines sit at level 3.
// WriteCp732PartNumber then adds ComponentQty at level 3 after them.
const char* const kPartNumberIds[] = {
    R"("ELEMENT","PRTIDDT-")",
    R"("PMAPP","1")", R"("PMADC","0")",
};

const char* const kPartShapeBlock[] = {R"("BLOCK","PARTSHAPE")"};
const char* const kPartShapeHeader[] = {R"("ELEMENT","HEADER-")"};
const char* const kPartForm[] = {
    R"("ELEMENT","PRTFORM-")",
    R"("PTPSZBX","1.000")", R"("PTPSZBY","0.550")", R"("PTPMNH","0.350")", R"("PTPFPBC","0")",
    R"("NeedGlue","0")", R"("PTPVIFPC","0")", R"("PTPVIFPL","0")", R"("PTPFPX1","0.000")",
    R"("PTPFPY1","0.000")", R"("PTPFPX2","0.000")", R"("PTPFPY2","0.000")", R"("PTPFPALG","0")",
};
const char* const kTolerance[] = {
    R"("ELEMENT","TOLEINF-")",
    R"("PTPTLBX","0.400")", R"("PTPTLBY","0.310")", R"("PTPVIMZTX","5.00")", R"("PTPVIMZTY","5.00")",
    R"("PTPTLCL","0")", R"("PTPTLPX","1.000")", R"("PTPTLPY","0.600")", R"("PTPTLPQ","30.000")",
    R"("PTPMZTX","0.000")", R"("PTPMZTY","0.000")",
};
const char* const kVision[] = {
    R"("ELEMENT","VISION-")",
    R"("PARTHEIGHTTOL","0")", R"("PTPVIPL","0")", R"("PTPVILCA","0")", R"("PTPVILB","0")",
    R"("AUTOHEIGHTCHK","1")", R"("PTPVICVT","10")", R"("PENVILIT","0")", R"("PTPSHUTSPD","0")",
};
const char* const kLeadData[] = {R"("ELEMENT","ELDT")"};
// This table has one more column than kMarkLine (IDENTIFIER at the end) and one more value ("-1"),
// so the column line and the row each still hold thirteen entries.
const char* const kShapeLine[] = {
    R"("LEVEL1","LEL+")",
    R"("POLARITY","IDENTIFER","TOPX","TOPY","CORNERX","CORNERY","BOTTOMX","BOTTOMY","CORNERRADIUS","XTOLERANCE","YTOLERANCE","ROTATIONTOLERANCE","IDENTIFIER")",
    R"("0","-1","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","-1")",
};
const char* const kShapeSquare[] = {
    R"("LEVEL1","SQUAREEL+")",
    R"("POLARITY","IDENTIFER","X","Y","LEAN","WIDTH","HEIGHT","CORNERRADIUS","XTOLERANCE","YTOLERANCE","WIDTHTOLERANCE","HEIGHTTOLERANCE","ROTATIONTOLERANCE","IDENTIFIER")",
    R"("0","-1","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","-1")",
};
const char* const kShapePolygon[] = {R"("LEVEL1","POLYGONEL")"};
const char* const kShapePolygonPosition[] = {
    R"("LEVEL2","POLYPOS+")",
    R"("POLYKEY","POLARITY","SIZETOLERANCE","ENCLOSEDRADICAL","IDENTIFER","XTOLERANCE","YTOLERANCE","ROTATIONTOLERANCE","IDENTIFIER")",
    R"("1","0","0.000","0","-1","0.000","0.000","0.000","-1")",
};
const char* const kShapePolygonPoint[] = {
    R"("LEVEL2","POLYPOINT+")",
    R"("POLYKEY","X","Y","CORNERRADIUS","XTOLERANCE","YTOLERANCE")",
    R"("1","0.000","0.000","0.000","0.000","0.000")",
};
// As with the line and square tables, the trailing IDENTIFIER column and its "-1" value are what
// set this table apart from kMarkArc.
const char* const kShapeArc[] = {
    R"("LEVEL1","ARCEL+")",
    R"("POLARITY","IDENTIFER","CENTERX","CENTERY","ARCRADIUS","STARTANGLE","ENDANGLE","XTOLERANCE","YTOLERANCE","RADIUSTOLERANCE","IDENTIFIER")",
    R"("0","-1","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","-1")",
};
const char* const kShapeBump[] = {
    R"("LEVEL1","BUMPEL+")",
    R"("XBUMPNO","YBUMPNO","POLARITY","IDENTIFER","RADIUSX","RADIUSY","XPOS","YPOS","LEAN","XPITCH","YPITCH","XPITCHLIMIT","YPITCHLIMIT","BUMPRADIUSXTOLERANCE","BUMPRADIUSYTOLERANCE","ROTATIONTOLERANCE","CENTERTOLERANCEX","CENTERTOLERANCEY","IDENTIFIER")",
    R"("0","0","0","-1","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","0.000","-1")",
};
const char* const kShapeLead[] = {
    R"("LEVEL1","LEADEL+")",
    R"("PGDELSN","PGDELX","PGDELY","PGDELPP","PGDELQ","PGDELP","PGDELW","PGDELL","PGDELWT","PGDELLT","PGDELCT","PGDELR")",
    R"("0","0.000","0.000","0","0","0.000","0.000","0.000","0.000","0.000","0.000","0")",
};
const char* const kEnvironment[] = {R"("ELEMENT","ENVDT")"};
const char* const kEnvironmentCp732[] = {
    R"("LEVEL1","CP732ENVDT-")",
    R"("PENNMI","1.000")", R"("PENNMA","1.300")", R"("PENNZN","")", R"("PENBLM","8")",
    R"("PENCRTS","0")", R"("PENSPD1","100.000")", R"("PTPCRDCT","0")", R"("PENVICT","1")",
    R"("PENNZN2","")", R"("PENNZN3","")",
};
const char* const kCarrying[] = {
    R"("ELEMENT","CARRING-")",
    R"("PTPCRAPO","0")", R"("PTPCRPCK","0")", R"("PTPCRPOX","0.000")", R"("PTPCRPOY","0.00")",
    R"("PTPCRPUZ","0.000")", R"("PTPCRPLC","0")", R"("PENCRPLZ","0.000")", R"("PTPCRRCV","0")",
};

const char* const kPackageBlock[] = {R"("BLOCK","PACKAGE")"};
const char* const kPackageHeader[] = {
    R"("ELEMENT","HEADER-")",
    R"("PACKAGE","D0802")",
};
const char* const kPackageClass[] = {
    R"("ELEMENT","PACKCLS-")",
    R"("FDRTYPE","Paper")", R"("PPCMNPT","50")", R"("TAPEWIDTH","8mm")", R"("FEEDPITCH","2")",
    R"("REELDIAMETER","0")", R"("TAPEDEPTH","0.000")", R"("DOADVVACUUM","0")", R"("CHKBEFOREFEED","0")",
    R"("TAPEARMLENGTH","0")", R"("PPCFDPP","0")", R"("PPCFDEC","4")",
};

// The unit's line is at the left margin and its header block at level 1, so the header's lines go
// to level 2.
const PgoRecord kStructRecords[] = {{0, kStructUnit}, {1, kStructHeader}};
// The records in file order, each with the nesting of its opening line.
const PgoRecord kMarkAndNozzle[] = {
    {0, kMarkUnit},
    {1, kMarkHeader},
    {1, kMarkData},
    {1, kMarkElements},
    {2, kMarkLine},
    {2, kMarkSquare},
    {2, kMarkPolygon},
    {3, kMarkPolygonPosition},
    {3, kMarkPolygonPoint},
    {2, kMarkArc},
    {0, kNozzleUnit},
    {1, kNozzles},
    {0, kProgramUnit},
    {1, kProgramHeaderBlock},
};
// The order block is at level 1, a sibling of the PROGRAM header block, and its element is at
// level 2. This puts the element's lines, and the ORDER line the callers append, at level 3.
const PgoRecord kOrderRecords[] = {{1, kProcessOrder}, {2, kOrder}};
const PgoRecord kDeviceRecords[] = {
    {1, kDevice}, {2, kStage1}, {2, kStage2}, {1, kFeederGroup}, {2, kFeeders1},
};
const PgoRecord kSequenceRecords[] = {{2, kFeeders2}, {1, kSequence}};
// Level 2 elements sit inside the PARTSHAPE block, level 3 tables inside ELDT or ENVDT, and level
// 4 tables inside the polygon. This order is written after the PARTSHAPE name line.
const PgoRecord kPartShapeRest[] = {
    {2, kPartForm},
    {2, kTolerance},
    {2, kVision},
    {2, kLeadData},
    {3, kShapeLine},
    {3, kShapeSquare},
    {3, kShapePolygon},
    {4, kShapePolygonPosition},
    {4, kShapePolygonPoint},
    {3, kShapeArc},
    {3, kShapeBump},
    {3, kShapeLead},
    {2, kEnvironment},
    {3, kEnvironmentCp732},
    {2, kCarrying},
};
const PgoRecord kPartNumberIdRecords[] = {{2, kPartNumberIds}};
const PgoRecord kPackageRecords[] = {{1, kPackageBlock}, {2, kPackageHeader}, {2, kPackageClass}};
// clang-format on

}  // namespace

// The GENERATOR and NAME lines have to go in exactly between these record groups, because each
// belongs to the block opened just before it. Nothing may be written after the order records,
// because the callers go on writing inside the order element.
void WriteCp732Opening(OutputFile& out, std::string_view generator, const std::string& program) {
  WritePgoRecords(out, kCp732Style, kStructRecords);
  WritePgoLine(out, PgoKeyLine(kCp732Style, 2, "GENERATOR", generator));
  WritePgoRecords(out, kCp732Style, kMarkAndNozzle);
  WritePgoLine(out, PgoKeyLine(kCp732Style, 2, "NAME", program));
  WritePgoLines(out, kCp732Style, 2, kProgramHeaderAfterName);
  WritePgoRecords(out, kCp732Style, kOrderRecords);
}

void WriteCp732DeviceHead(OutputFile& out) { WritePgoRecords(out, kCp732Style, kDeviceRecords); }

void WriteCp732SequenceHead(OutputFile& out) { WritePgoRecords(out, kCp732Style, kSequenceRecords); }

// The block line goes out through WritePgoLines at level 1 rather than as a record, so it stays
// the opening line and the other tables go at level 2. For example, board_x "120.50" gives GPBCOX
// with that text between the two tables.
void WriteCp732ProgramHead(OutputFile& out, const std::string& board_x, const std::string& board_y) {
  WritePgoLines(out, kCp732Style, 1, kProgramHeadBlock);
  WritePgoLines(out, kCp732Style, 2, kProgramHeadBeforeSize);
  WritePgoLine(out, PgoKeyLine(kCp732Style, 2, "GPBCOX", board_x));
  WritePgoLine(out, PgoKeyLine(kCp732Style, 2, "GPBCOY", board_y));
  WritePgoLines(out, kCp732Style, 2, kProgramHeadAfterSize);
}

// The quantity is formatted with "%i", so a use count of 12 becomes "12". ComponentQty comes after
// the PRTIDDT- record, so it is written at the same level as that record's lines.
void WriteCp732PartNumber(OutputFile& out, const std::string& name, const std::string& shape, int quantity) {
  WritePgoLines(out, kCp732Style, 1, kPartNumberBlock);
  WritePgoLines(out, kCp732Style, 2, kPartNumberHeader);
  WritePgoLine(out, PgoKeyLine(kCp732Style, 3, "NAME", name));
  WritePgoLine(out, PgoKeyLine(kCp732Style, 3, "REVISION", "0000"));
  WritePgoLine(out, PgoKeyLine(kCp732Style, 3, "PARTSHAPE", shape));
  WritePgoLines(out, kCp732Style, 3, kPartNumberAfterShape);
  WritePgoRecords(out, kCp732Style, kPartNumberIdRecords);
  WritePgoLine(out, PgoKeyLine(kCp732Style, 3, "ComponentQty", FastFormat("%i", quantity)));
}

// The shape name is the only variable line. Everything after it comes from kPartShapeRest, so
// every part type gets the same form, tolerance, vision and element tables.
void WriteCp732PartShape(OutputFile& out, const std::string& shape) {
  WritePgoLines(out, kCp732Style, 1, kPartShapeBlock);
  WritePgoLines(out, kCp732Style, 2, kPartShapeHeader);
  WritePgoLine(out, PgoKeyLine(kCp732Style, 3, "PARTSHAPE", shape));
  WritePgoRecords(out, kCp732Style, kPartShapeRest);
}

void WriteCp732Package(OutputFile& out) { WritePgoRecords(out, kCp732Style, kPackageRecords); }

// The name is passed to FujiQuoted as both of its arguments.
std::string Cp732ProgramName(WriterRun& run) {
  std::string name = SplitInputPath();
  SpacesToUnderscores(name);
  return FujiQuoted(run, name, name);
}

// Worked example: lockey 3 becomes "00003", MidX 12.5 becomes "12.50" and Rotation 90 becomes
// "90.00". A feeder numbered 7 becomes "007", and a component without a feeder gets "000". The
// fixed texts between the fields fill GSQBN, GSQST "D" and the columns from GSQMN to GSQCM.
std::string Cp732PlacementRow(WriterRun& run, const T_Component& component, int lockey) {
  return PgoIndent(kCp732Style, 2) +
         FastFormat(R"("%05i","1","D","%s","%.2f","%.2f","%.2f","%s","0","1","2","0","0","","0","%03i")", lockey,
                    FujiReference(run, component).c_str(), run.FiniteOr0(component.MidX), run.FiniteOr0(component.MidY),
                    run.FiniteOr0(component.Rotation), FujiPartName(run, component).c_str(),
                    component.Feeder ? component.Feeder->FeederID : 0);
}
