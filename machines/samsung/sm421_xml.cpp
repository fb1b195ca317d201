// The Samsung SM421 XML job file: general data, the board and its panel,
// one POINT and one STEP per placed component, a tape feeder and a part
// definition per feeder. Every board text is escaped, so the document is
// well-formed for any board.
#include <string>

#include "app/form1.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/xml_text.h"

namespace {

// Written by WriteHead straight after CUSTOMERNAME, inside the BOARD element that WriteHead opens;
// that element stays open until WritePanel closes it, so the two must run in that order with
// nothing written between them.
constexpr const char* kBoardStart =
    "\t\t\t<PRODUCTION QUANTITY=\"0\"></PRODUCTION>\n"
    "\t\t\t<COORDINATE>LEFT_DOWN</COORDINATE>\n"
    "\t\t\t<PLACEMENTORIGIN X=\"0.0000\" Y=\"0.0000\"></PLACEMENTORIGIN>\n";

// Opens ACCEPTMARK without closing it. WritePanel follows it with the MARKPOS built from the
// panel's bad-mark position and then writes the closing tag, so this text is only well-formed in
// that sequence.
constexpr const char* kAcceptMarkStart =
    "\t\t\t\t<ACCEPTMARK LOGIC=\"BLACK\" USE=\"FALSE\" INSPDEVICE=\"VISION\">\n"
    "\t\t\t\t\t<SCAN SX=\"-3.0000\" SY=\"-3.0000\" WIDTH=\"6.0000\" HEIGHT=\"6.0000\" CAMID=\"0\" "
    "THRESHOLD=\"125\"></SCAN>\n"
    "\t\t\t\t\t<LIGHT INNER=\"0\" OUTER=\"0\" SIDE=\"7\" BACK=\"0\"></LIGHT>\n";

// Opens MACHINE, MOUNTDATA, SECTION and STATION. The STEP lines go inside STATION, and
// WritePlacements then closes STATION up to MOUNTDATA. MACHINE stays open for WriteDevices, which
// closes it.
constexpr const char* kMountStart =
    "\t\t<MACHINE NAME=\"SM421\" ORDERINLINE=\"1\">\n"
    "\t\t\t<MOUNTDATA FIXTYPE=\"EDGE1\" WAITTYPE=\"SYSTEM\" MOVINGHEIGHT=\"5.0000\">\n"
    "\t\t\t\t<SECTION ID=\"1\">\n"
    "\t\t\t\t\t<STATION LANEID=\"0\" ORDINALID=\"2\">\n"
    "\t\t\t\t\t\t<MOVEMETHOD ADJUST=\"FALSE\"></MOVEMETHOD>\n";

// Written once inside each of the two FEEDERBASE elements. Its PITCH of 15 matches the 15 mm step
// that WriteDevices adds to each feeder's pick position.
constexpr const char* kLane = "\t\t\t\t\t<LANE COUNT=\"60\" PITCH=\"15.0000\" NUMBERING=\"RTOL\"></LANE>\n";

// The same fixed body follows every PART opening tag that WriteParts writes, so each part gets
// identical feeder, nozzle, size and vision settings whatever the board holds. It ends with the
// closing PART tag, so it must come right after that opening tag.
constexpr const char* kPartBody =
    "\t\t\t<GROUP GROUPID=\"18\" VISIONTYPE=\"1\" SKIP=\"FALSE\"></GROUP>\n"
    "\t\t\t<FEEDER ID=\"393217\" NAME=\"8mm\" RETRY=\"3\" PICKUPX=\"0\" PICKUPY=\"0\" PICKUPR=\"0\" "
    "SYNCPICKX=\"0.0150\" SYNCPICKY=\"0.0150\" SYNCPICKZ=\"0\" SYNCPICKR=\"0\" CADCENTOFFSETX=\"0\" "
    "CADCENTOFFSETY=\"0\" CADCENTOFFSETR=\"0\" SUPPLYANGLE=\"0\" NST=\"FALSE\" USERDEFINE=\"FALSE\" "
    "PICKUPZ=\"0\"></FEEDER>\n"
    "\t\t\t<NOZZLE ID1=\"2490370\" NAME1=\"CN040\" ID2=\"2490370\" NAME2=\"CN040\"></NOZZLE>\n"
    "\t\t\t<COMMON ALIGNTYPEID=\"2\" SIZEX=\"2.000\" SIZEY=\"1.25000\" SIZEZ=\"0.9000\" DEPTHZ=\"0.0000\" "
    "POLARIZED=\"FALSE\" BODYCENTERX=\"0\" BODYCENTERY=\"0\" BODYSIZEX=\"2.0000\" BODYSIZEY=\"1.25000\" "
    "ANGLEPLACE=\"FALSE\" PIN1XPOS=\"0\" PIN1YPOS=\"0\" POCKETTEACH=\"1\"></COMMON>\n"
    "\t\t<HANDLE VACCUM=\"TRUE\" TOUCHDOWN=\"0\">\n"
    "\t\t\t<SPEED XYSPEED=\"1\" RSPEED=\"1\" ZPICKUPSPEED=\"1\" ZPICKDNSPEED=\"1\" ZPLACEUPSPEED=\"1\" "
    "ZPLACEDNSPEED=\"1\" ZALIGNSPEED=\"1\" PICKUPDELAY=\"30\" PLACEDELAY=\"30\" DUMPDELAY=\"200\" "
    "DUMPBLOWONDELAY=\"0\" DUMPVACOFFDELAY=\"0\" BLOWONDELAY=\"0\" VACOFFDELAY=\"0\"></SPEED>\n"
    "\t\t\t<SPEED40 XYSPEED=\"4\" ZPICKDNSPEED=\"4\" ZPICKUPSPEED=\"4\" ZPLACEDNSPEED=\"4\" VACONSEQ=\"0\" "
    "PICKUPDELAY=\"0\" PLACEDELAY=\"0\" VACOFFDELAY=\"0\" DUMPDELAY=\"0\" DUMPVACOFFDELAY=\"0\" "
    "BLOWONDELAY=\"0\" DUMPBLOWONDELAYZ=\"0\"></SPEED40>\n"
    "\t\t\t<SPEED45 XYSPEED=\"1\" ZPICKDNSPEED=\"1\" ZPICKUPSPEED=\"1\" ZPLACEDNSPEED=\"1\" VACONSEQ=\"1\" "
    "PICKUPDELAY=\"1\" PLACEDELAY=\"0\" VACOFFDELAY=\"0\" DUMPDELAY=\"0\" DUMPVACOFFDELAY=\"0\" "
    "BLOWONDELAY=\"0\" DUMPBLOWONDELAYZ=\"0\" ZALIGNSPEED=\"0\"></SPEED45>\n"
    "\t\t\t<SPEED310 XYSPEED=\"100\" RSPEED=\"100\" ZSPEED=\"100\" TCHDNDIST=\"0\" TCHDNZSPEED=\"100\" "
    "VACBUILDUPDELAY=\"0\" PRESSINGDELAY=\"0\" VACRELEASEDELAY=\"0\" VACONSENSEDELAY=\"0\" "
    "VERIFYOFFSET=\"0\"></SPEED310>\n"
    "\t\t</HANDLE>\n"
    "\t\t<COMMONVISION KIND=\"3\" CAMERAID=\"4\" AHEIGHT=\"0\" REPEATANGLE=\"0\" ALGORITHM=\"0\" USE3MO=\"0\" "
    "TOL3MO=\"0\" LIGHTLEVEL3MO=\"0\" USEFORCECONTROL=\"0\" MAXFORCE=\"0\" MINFORCE=\"0\" USEFLUX=\"0\" "
    "FLUXDEPTH=\"0\" USEFINEPLACE=\"0\" USECOMPCAMERA=\"0\" USEPOLYGON=\"0\" RESERVE=\"0\" GRIPLENGTH=\"0\" "
    "FLAG=\"0\" LENGTH=\"0\" PIN1INDICATOR=\"0\" PIN2INDICATOR=\"0\" ORIENTATION=\"0\" MOUNTMTHD=\"0\" "
    "DUMPANGLE=\"0\" INSPONLYZERO=\"0\" VISIONNAME=\"R2125\"></COMMONVISION>\n"
    "\t\t<LIGHT FIXINNER=\"0\" FIXOUTER=\"7\" FIXSIDE=\"0\" FIXBACK=\"7\" FLYINNER=\"0\" FLYOUTER=\"7\" "
    "FLYSIDE=\"0\" FLYBACK=\"7\"></LIGHT>\n"
    "\t\t<LIGHT40 FIXINNER=\"8\" FIXOUTER=\"5\" FIXSIDE=\"0\" FIXBACK=\"0\"></LIGHT40> \n"
    "\t\t<LIGHT45 FIXINNER=\"8\" FIXOUTER=\"5\" FIXSIDE=\"0\" FIXBACK=\"0\" FLYINNER=\"0\" FLYOUTER=\"7\" "
    "FLYSIDE=\"4\" FLYBACK=\"0\"></LIGHT45>\n"
    "\t\t<LIGHT55 FIXINNER=\"8\" FIXOUTER=\"5\" FIXSIDE=\"0\" FIXBACK=\"0\" FLYINNER=\"0\" FLYOUTER=\"7\" "
    "FLYSIDE=\"4\" FLYBACK=\"0\"></LIGHT55>\n"
    "\t\t<LIGHT310 LSO1INNER=\"100\" LSO1OUTER=\"60\" LSO1SIDE=\"80\" LSO1BACK=\"0\" LSO2INNER=\"80\" "
    "LSO2OUTER=\"80\" LSO2SIDE=\"80\" LSO2BACK=\"0\" VISIONALGORITHM=\"0\"></LIGHT310>\n"
    "\t\t<ALIGN QATYPE=\"0\" QASPEED=\"0\" BODYLENGTH=\"0.0000\" BODYWIDTH=\"0.0000\" TOLERANCEX=\"0.0000\" "
    "TOLERANCEY=\"0.0000\" ALIGNHEIGHT=\"0.0000\"></ALIGN>\n"
    "\t\t<CHIPDATA TYPSIZEX=\"2.0000\" TYPSIZEY=\"1.2500\" MAXSIZEX=\"2.6000\" MAXSIZEY=\"1.6250\" "
    "MINSIZEX=\"1.6000\" MINSIZEY=\"1.0000\" BOUNDCHECK=\"0\" AREAMARGINY=\"0.0000\" ANGLECHECK=\"1500\" "
    "OFFSETCHECK=\"0\" OFFSETTOLERANCE=\"0.0300\" ANGLETOLERANCE=\"0\" ALIGNAREACHECK=\"FALSE\" "
    "FEATURESIZEX=\"0.0000\" FEATURESIZEY=\"0.0000\" FEATUREOFFSETX=\"0.0000\" FEATUREOFFSETY=\"0.0000\" "
    "FEATURETHRESHOLD=\"0\" FEATUREALIGNLOGIC=\"0\" PRESENCECHECK=\"FALSE\" POSITIONCHECK=\"FALSE\" "
    "PITCHCHECK=\"FALSE\" TIPDEVCHECK=\"FALSE\">\n"
    "\t\t\t<CHIPPARAM INDEX=\"1\">3</CHIPPARAM>\n"
    "\t\t\t<CHIPPARAM INDEX=\"3\">30</CHIPPARAM>\n"
    "\t\t\t<CHIPPARAM INDEX=\"4\">1</CHIPPARAM>\n"
    "\t\t\t<CHIPPARAM INDEX=\"5\">10</CHIPPARAM>\n"
    "\t\t\t<CHIPPARAM INDEX=\"6\">1000000</CHIPPARAM>\n"
    "\t\t\t<CHIPPARAM INDEX=\"31\">2000</CHIPPARAM>\n"
    "\t\t\t</CHIPDATA> \n"
    "\t\t</PART>\n";

// Always the last text written: it closes JOBFILE, so nothing may follow it. Its mark has ID 1,
// which is the MARKID that both FIDPOS elements of WritePanel refer to.
constexpr const char* kMarkData =
    "\t<MARKDATA>\n"
    "\t\t<MARK ID=\"1\" NAME=\"\" TYPE=\"CIRCLE\">\n"
    "\t\t\t<FORM WIDTH=\"2.0000\" HEIGHT=\"2.0000\" ARM=\"0.0000\" POLARITY=\"FALSE\" THICKNESS=\"0.0000\" "
    "ROTATION=\"0.0000\" SCORE=\"600\"></FORM>\n"
    "\t\t\t<SCAN SX=\"-2.0000\" SY=\"-2.0000\" WIDTH=\"4.0000\" HEIGHT=\"4.0000\" CAMID=\"0\"></SCAN>\n"
    "\t\t\t<LIGHT INNER=\"0\" OUTER=\"7\" SIDE=\"8\" BACK=\"0\"></LIGHT>\n"
    "\t\t</MARK>\n"
    "\t</MARKDATA>\n"
    "</JOBFILE>\n";

// A board text inside the document: control characters other than tab,
// which XML cannot carry, become blanks; the rest is escaped.
std::string XmlText(std::string text) {
  // The cast makes bytes of 0x80 and above, such as UTF-8 sequences, compare as large values so
  // they are kept. With a signed char they would be negative and would turn into blanks. For
  // example, "R1\nA" becomes "R1 A" before escaping. The text is taken by value, so the caller's
  // string is untouched.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
  return XmlAttributeText(text);
}

// Only widens the float for the printf-style formats. No scaling happens, so values go out in the
// units they already hold, which the UNIT element declares as mm.
double Mm(float value) { return static_cast<double>(value); }

// Opens JOBFILE and writes the GENERAL block with the board date and time. It then opens PCBDATA
// and BOARD and leaves both open for the later writers. The job name becomes the customer name,
// escaped like every other board text.
void WriteHead(OutputFile& out, const std::string& job) {
  out.Write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<JOBFILE VERSION=\"2.000\">\n\t<GENERAL>\n");
  out.Write("\t\t<PCB VERSION=\"2008\"></PCB>\n\t\t<GENERATOR NAME=\"SM421\" VERSION=\"3.610\"></GENERATOR>\n");
  out.Write("\t\t<DESCRIPTION></DESCRIPTION>\n\t\t<UNIT>mm</UNIT>\n\t\t<INLINE ORDER=\"1\"></INLINE>\n");
  out.Write("\t\t<DATE>" + XmlText(BoardInfo.Date) + "</DATE>\n\t\t<TIME>" + XmlText(BoardInfo.Time) + "</TIME>\n");
  out.Write("\t</GENERAL>\n\t<PCBDATA>\n");
  out.Write("\t\t<BLOCK USE=\"FALSE\" TYPE=\"0\" EXTEND=\"FALSE\" NUMX=\"1\" NUMY=\"1\">\n");
  out.Write("\t\t\t\t<BLOCKARRAY BLOCKID=\"1\" NAME=\"\" SKIP=\"FALSE\" OFFSETX=\"0.0000\" OFFSETY=\"0.0000\" "
            "R=\"0.0000\"></BLOCKARRAY>\n\t\t</BLOCK>\n");
  out.Write("\t\t<BOARD BLOCKID=\"1\" NAME=\"Quorvantel\">\n\t\t\t<CUSTOMERNAME>" + XmlText(job) +
            "</CUSTOMERNAME>\n");
  out.Write(kBoardStart);
}

// Every coordinate passes through run.FiniteOr0 before formatting. The panel block writer's output
// lands between OFFSET and the accept mark. The function ends by closing PANEL and the BOARD that
// WriteHead opened.
void WritePanel(OutputFile& out, WriterRun& run) {
  const T_PanelSettings& p = PanelSettings;
  // The width of 6 never pads a non-negative value, because four decimals already make "0.0000"
  // six characters long; 1.5 prints as 1.5000 and 250.25 as 250.2500.
  out.Write(Format("\t\t\t<BOARDSIZE X=\"%6.4f\" Y=\"%6.4f\" THICKNESS=\"1.0000\"></BOARDSIZE>\n",
                   Mm(run.FiniteOr0(p.BoardSizeX)), Mm(run.FiniteOr0(p.BoardSizeY))));
  out.Write("\t\t\t<INITIAL THETA=\"0.0000\"></INITIAL>\n\t\t\t<PANEL>\n");
  out.Write("\t\t\t\t<OPTION EXTENDED=\"FALSE\" SEQUENCE=\"BYPOINT\"></OPTION>\n");
  out.Write(Format("\t\t\t\t<SIZE X=\"%i\" Y=\"%i\" DIRECTION=\"X\"></SIZE>\n", p.NoBoardsX, p.NoBoardsY));
  out.Write("\t\t\t\t<OFFSET X=\"0.0000\" Y=\"0.0000\"></OFFSET>\n");
  // Reads PanelBlock, which WriteSamsungSM421XML fills through GetPanelSettings before any writer
  // runs, so that call has to stay ahead of WritePanel.
  WriteSamsungSM421PanelBlock(PanelBlock, out);
  out.Write(kAcceptMarkStart);
  out.Write(Format("\t\t\t\t\t<MARKPOS X=\"%.4f\" Y=\"%.4f\"></MARKPOS>\n", Mm(run.FiniteOr0(p.BadMarkX)),
                   Mm(run.FiniteOr0(p.BadMarkY))));
  out.Write("\t\t\t\t</ACCEPTMARK>\n\t\t\t\t<FIDUCIAL INSPDEVICE=\"VISION\" TYPE=\"GLOBAL\">\n");
  out.Write(Format("\t\t\t\t\t<FIDPOS INDEX=\"1\" X=\"%.4f\" Y=\"%.4f\" MARKID=\"1\"></FIDPOS>\n",
                   Mm(run.FiniteOr0(Fiducial1X)), Mm(run.FiniteOr0(Fiducial1Y))));
  out.Write(Format("\t\t\t\t\t<FIDPOS INDEX=\"2\" X=\"%.4f\" Y=\"%.4f\" MARKID=\"1\"></FIDPOS>\n",
                   Mm(run.FiniteOr0(Fiducial2X)), Mm(run.FiniteOr0(Fiducial2Y))));
  out.Write("\t\t\t\t</FIDUCIAL>\n\t\t\t</PANEL>\n\t\t\t</BOARD>\n");
}

// Walks run.Placed() twice in the same order, first for CAD points and then for mounting steps.
// The counter restarts between the passes so that POINT i and STEP i name the same component.
// INDEX counts from 1 and MAPID from 0, so the third component gets INDEX 3 and MAPID 2, and its
// STEP gets CYCLE 3.
void WritePlacements(OutputFile& out, WriterRun& run) {
  out.Write("\t\t<CADDATA>\n");
  int i = 0;
  for (const T_Component* c : run.Placed()) {
    // The designator is built the same way in both passes, so the REF values of POINT and STEP
    // match.
    const std::string ref = XmlText(RemoveBlanks(DesignatorText(*c, /*honours_extended=*/true)));
    // The point's PART comes from the component's Comment, while TAPE and PART definitions take
    // their name from FeederPartName, a different routine.
    const std::string part = XmlText(c->Comment);
    ++i;
    WriteLoggedBoardLine(out, FastFormat("\t\t\t<POINT INDEX=\"%i\" MAPID=\"%i\" REF=\"%s\" X=\"%.4f\" Y=\"%.4f\" "
                                    "Z=\"0.0000\" R=\"%.4f\" PART=\"%s\" SKIP=\"FALSE\" ARRAY=\"1\" "
                                    "USEFIDUCIAL=\"FALSE\" POPID=\"-1\" BLOCKID=\"1\"></POINT>",
                                    i, i - 1, ref.c_str(), Mm(run.FiniteOr0(c->MidX)), Mm(run.FiniteOr0(c->MidY)),
                                    Mm(run.FiniteOr0(c->Rotation)), part.c_str()));
  }
  out.Write("\t\t</CADDATA>\n");
  out.Write(kMountStart);
  // Restarting at 0 keeps the STEP numbering aligned with the POINT numbering above.
  i = 0;
  for (const T_Component* c : run.Placed()) {
    const std::string ref = XmlText(RemoveBlanks(DesignatorText(*c, /*honours_extended=*/true)));
    // The SLOT field dereferences c->Feeder, so every placed component is expected to carry a
    // feeder. That number equals the INSTALL SLOT that WriteDevices gives the same feeder.
    ++i;
    // The slot is the component's feeder number.
    WriteLoggedBoardLine(out, FastFormat("\t\t\t\t\t\t\t<STEP INDEX=\"%i\" MAPID=\"%i\" REF=\"%s\" TYPE=\"1\" BASE=\"1\" "
                                    "SIDE=\"0\" SLOT=\"%i\" ANC=\"1\" HOLE=\"22\" CS=\"1\" CYCLE=\"%i\" "
                                    "HEAD=\"2\"></STEP>",
                                    i, i - 1, ref.c_str(), c->Feeder->FeederID, i));
  }
  // Closes STATION, SECTION and MOUNTDATA only; MACHINE remains open because the DEVICES block
  // written next belongs inside it.
  out.Write("\t\t\t\t\t</STATION>\n\t\t\t\t</SECTION>\n\t\t\t</MOUNTDATA>\n");
}

// Both the TAPE PARTNAME in WriteDevices and the PART NAME in WriteParts come from here, so a
// feeder's tape and its part definition carry the same escaped name, taken from the feeder's first
// component.
std::string FeederPartName(WriterRun& run, const T_Feeder& feeder) {
  return XmlText(RemoveBlanks(PartNameText(run.FirstComponent(feeder))));
}

// Fills DEVICES inside the still-open MACHINE. The first feeder base holds one tape feeder per
// FeederList entry, in list order; the second holds only its lane line; a nozzle changer follows.
// The function closes MACHINE and PCBDATA.
void WriteDevices(OutputFile& out, WriterRun& run) {
  out.Write("\t\t\t<DEVICES>\n\t\t\t\t<FEEDERBASE ID=\"1\" TYPE=\"SM Fixed 60\">\n");
  out.Write(kLane);
  // Pick X starts at 0 and grows by 15 per feeder, independent of the feeder ID, so the third
  // feeder in the list gets X 30.0000 whatever slot it is installed in.
  float pick_x = 0.0f;
  for (const T_Feeder& feeder : FeederList) {
    out.Write(Format("\t\t\t\t\t<TAPEFEEDER ID=\"%i\" TYPE=\"SM8\">\n", feeder.FeederID));
    out.Write(Format("\t\t\t\t\t\t<INSTALL BASE=\"1\" SLOT=\"%i\"></INSTALL>\n", feeder.FeederID));
    out.Write("\t\t\t\t\t\t<PUSH COUNT=\"1\"></PUSH>\n");
    out.Write("\t\t\t\t\t\t<TAPE PARTNAME=\"" + FeederPartName(run, feeder) + "\">\n");
    out.Write(FastFormat("\t\t\t\t\t\t\t<PICKPOS X=\"%.4f\" Y=\"0.0000\" Z=\"0.0000\" R=\"0.0000\"></PICKPOS>\n",
                         Mm(pick_x)));
    out.Write("\t\t\t\t\t\t\t<SETTING PARTR=\"0.0000\" DUMPID=\"0\" SKIP=\"FALSE\"></SETTING>\n");
    out.Write("\t\t\t\t\t\t</TAPE>\n\t\t\t\t\t</TAPEFEEDER>\n");
    pick_x += 15.0f;
  }
  out.Write("\t\t\t\t</FEEDERBASE>\n\t\t\t\t<FEEDERBASE ID=\"2\" TYPE=\"SM Fixed 60\">\n");
  out.Write(kLane);
  out.Write("\t\t\t\t</FEEDERBASE>\n\t\t\t\t<NOZZLECHANGER ID=\"1\" TYPE=\"SM 37Hole\" SIZE=\"37\">\n");
  auto hole = [&](int index, const char* nozzle) {
    out.Write(Format("\t\t\t\t\t<HOLE INDEX=\"%i\" NOZZLENAME=\"%s\"></HOLE>\n", index, nozzle));
  };
  // Only eighteen of the changer's 37 holes are listed: 1 to 8, 11 to 18, 21 and 22. Every STEP
  // line names hole 22.
  for (int index = 1; index <= 8; ++index) hole(index, "CN030");
  for (int index = 11; index <= 18; ++index) hole(index, "CN040");
  hole(21, "CN065");
  hole(22, "CN750");
  out.Write("\t\t\t\t</NOZZLECHANGER>\n\t\t\t</DEVICES>\n\t\t</MACHINE>\n\t</PCBDATA>\n");
}

// Writes one PART per feeder in FeederList order. Two feeders whose first components share a part
// name therefore give two PART elements with the same NAME; no merging is done.
void WriteParts(OutputFile& out, WriterRun& run) {
  out.Write("\t<PARTDATA>\n");
  for (const T_Feeder& feeder : FeederList) {
    out.Write("<PART NAME=\"" + FeederPartName(run, feeder) + "\">\n");
    out.Write(kPartBody);
  }
  out.Write("\t</PARTDATA>\n");
}

}  // namespace

// The section writers must run in this order because each one leaves elements open for the next,
// and kMarkData closes the document. If the file cannot be opened, nothing is written.
void WriteSamsungSM421XML(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Samsung SM421 XML file...");
  const std::string job = SplitInputPath();
  GetPanelSettings(PanelBlock);
  // A single WriterRun serves every section, so both passes of WritePlacements and the feeder
  // lookups see the same placed list.
  WriterRun run;
  WriteHead(out, job);
  WritePanel(out, run);
  WritePlacements(out, run);
  WriteDevices(out, run);
  WriteParts(out, run);
  out.Write(kMarkData);
  CloseWriterFile(out, path);
}
