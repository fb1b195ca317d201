#include <string>

#include "app/form1.h"
#include "machines/siemens/siemens_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "outputs/field_routines.h"

namespace {

const std::string kRule(144, '=');

// The set-up every program carries, whatever the board: names, sizes,
// performance figures and the one head with its twelve pipettes.
const char* const kTemplate[] = {
    "INFO {",
    "\tDATUM        'Sun Mar 20 02:35:20 2011'",
    "\tPHYS_ANLAGE  'Quorvantel.AK'",
    "\tVIRT_ANLAGE  'Quorvantel.VA'",
    "}",
    "LEITERPLATTE {",
    "\tNAME 'aslc_C2605133DB02.la'",
    "\tLAENGE 300000",
    "\tBREITE 234000",
    "\tRUESTUNG {",
    "\t\tNAME 'aslc_122600051480.ar'",
    "\t\tLEISTUNG 18418",
    "\t\tZEIT     111020",
    "\t\tSTATION {",
    "\t\t\tTYP  'S_SIP_80S_25HM'",
    "\t\t\tNAME 'L4_S1_S25HM'",
    "\t\t\tLEISTUNG 13284",
    "\t\t\tZEIT     102974",
    "\t\t\tPORTAL {",
    "\t\t\t\tNUMMER 1",
    "\t\t\t\tKOPF [",
    "\t\t\t\t\tNAME 'Head~RV_12_9xx_12500'",
    "\t\t\t\t\tLEISTUNG 6832",
    "\t\t\t\t\tZEIT     98002",
    "\t\t\t\t\tX -38000",
    "\t\t\t\t\tY 788000",
    "\t\t\t\t\tANZ_BP  82",
    "\t\t\t\t\tANZ_ZYK 7",
    "\t\t\t\t\tANZ_PIP 12",
    "\t\t\t\t\tPIPETTEN [ 914 914 914 914 914 914 914 914 914 914 914 914 ]",
    // The placement list is a comment of the syntax up to its "]*/".
    "/*\t\t\t\t\tBP_LISTE [",
    nullptr,  // the rule
    "LEGENDE:  GF: Gehaeuseform, PIP: Pipetten-Name, BpEb: Bestueckebene, SG: Segment, S: Stellplatz, EB: Ebene, "
    "SPU: Spur, FOE: Foerderer, F: Fach",
    "['Bauelemente-Name ' '   GF' PIP BpEb SG [Abmasse    ][Abholposition           ][Bestueckposition        ]"
    "[Abholort      ][Zeiten              ] 'Position']",
    "                                         [    X     Y][       X        Y Winkel][       X        Y Winkel]"
    "[S EB SPU FOE F][Abhol Bestueck Warte]",
    nullptr,  // the rule
};

constexpr int kSegments = 12;

// The texts of a row stand in quotes inside a comment: a quote or a "*/"
// would end one or the other, a line break the row.
std::string ListSafe(WriterRun& run, const std::string& text, const T_Component& c) {
  return run.SequenceSafe(run.FieldSafe(run.BoardText(text, c.Designator), "'", '_', c.Designator), "*/", '_',
                          c.Designator);
}

}  // namespace

void WriteSiemensSiplaceNC(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  // The template's placement list is a comment, so the machine places
  // nothing from this program yet.
  AnnounceUnfinishedWriter("generating Siemens NC file...", "Writing Siemens Siplace NC file in Development...",
                           "Writing Siemens Siplace NC file in Development...");
  SplitInputPath();
  for (const char* line : kTemplate) {
    out.Write(line ? line : kRule);
    out.Write("\n");
  }
  WriterRun run;
  const bool value_and_footprint = Form1->CheckBox21->Checked();
  int segment = 0;
  ForEachPlacedComponent([&](const T_Component& c) {
    const std::string position = ListSafe(run, RemoveBlanks(DesignatorText(c, /*honours_extended=*/true)), c);
    const std::string name = PadLeft(
        ListSafe(run, value_and_footprint ? RemoveBlanks(c.Comment + "_" + c.Pattern) : c.Comment, c), 17);
    const std::string form = PadLeft(ListSafe(run, RemoveBlanks(c.Pattern), c), 5);
    if (++segment > kSegments) segment = 1;
    WriteLoggedLine(out, Format("['%17s' '%-5s' 914    0 %2i [ 3200  1600][  %6i   %6i  18000][  %6i   %6i  %5i][3  0  "
                                "%2i 150 1][      0       0    0] '%s']",
                                name.c_str(), form.c_str(), segment, -71654, 800000, run.Micrometres(c.MidX),
                                run.Micrometres(c.MidY), run.WholeUnits(c.Rotation, 100.0), c.Feeder->FeederID,
                                position.c_str()));
  });
  out.Write("\t\t\t\t\t]*/\n\t\t\t\t]\n\t\t\t}\n\t\t}\n\t}\n}\n");
  CloseWriterFile(out, path);
}
