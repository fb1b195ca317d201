// The Yamaha YG100/YP100 VGOS program: an XML document with the fixed
// machine and board set-up, the PCB origin and size, two fiducials, one
// Mount element per placed part, one Part element per feeder and the list
// of special-function tokens. Every text from the board goes through
// XmlAttributeText, so the document stays well-formed.
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "machines/yamaha/yamaha_common.h"
#include "machines/yamaha/yamaha_writers.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"
#include "outputs/panel_settings.h"
#include "outputs/xml_text.h"

namespace {

// Writes everything from the XML declaration up to the opening `<Mounts>` tag. It must run first,
// and it leaves `<Mounts>` open for WriteMounts, with WriteYamahaVGOS closing it afterwards.
void WriteSetup(OutputFile& out, WriterRun& run) {
  const T_PanelSettings& panel = PanelSettings;
  // The comment is padded to 88 characters before it is escaped, so the 88 counts raw characters.
  // A character that XmlAttributeText expands makes the attribute longer than 88.
  const std::string comment = XmlAttributeText(
      PadRight("Quorvantel_KT_VGOS " + BoardInfo.Date + " " + BoardInfo.Time, 88));
  // The root `<PcbDataFile>` and the `<Machine>` element opened here stay open until the final
  // write in WriteYamahaVGOS.
  out.Write("<?xml version=\"1.0\"?>\n\t<PcbDataFile>\n");
  out.Write("\t<LastEditing Date=\"" + XmlAttributeText(BoardInfo.Date) + "\" Time=\"" +
            XmlAttributeText(BoardInfo.Time) + "\" VersionNo=\"2\">\n");
  out.Write(
      "\t\t<SetupMachine No=\" 1\" Name=\"MACHINE\" ID=\"1519\"/>\n"
      "\t</LastEditing>\n"
      "\t<Machine No=\" 1\" MachineType=\"31\" SubMachineType=\"1\" Version=\"VGOS V3.22STD R2.000\">\n"
      "\t<Property LastEditingDate=\"2011/11/23\" LastEditingTime=\"04:35:40\" VersionNo=\"2\"/>\n"
      "\t<Production>\n"
      "\t\t<ProductGroup No=\"1\" Lane=\"1\"/>\n"
      "\t</Production>\n"
      "\t<Board>\n");
  // Origin and size come from PanelSettings, which WriteYamahaVGOS fills from the form before this
  // call. Each value passes through run.FiniteOr0 before formatting; for example, an origin of
  // 12.5 prints as " 12.50" in the 6-wide field.
  out.Write(Format("\t\t<Board_000 OriginX=\" %6.2f\" OriginY=\"%6.2f\" SizeX=\"%6.2f\" SizeY=\"%6.2f\" "
                   "BlockCount=\" 15\" SizeZ=\"1.000\" TransOffsetU=\"0.000\" TransOffsetT1=\"0.000\" "
                   "TransOffsetT2=\"0.000\"/>\n",
                   run.FiniteOr0(panel.PCBOriginX), run.FiniteOr0(panel.PCBOriginY), run.FiniteOr0(panel.BoardSizeX),
                   run.FiniteOr0(panel.BoardSizeY)));
  out.Write(
      "\t\t<Board_101 PcbFixWay=\"1\" ConvPreFixTimer=\"   0.100\" TransHeight=\"5\" ConvTimer=\"   0.000\" "
      "YSpeed=\"3\" TransMode=\"0\" ConvSpeed=\"0\" PartHeight=\" 0.1\"/>\n"
      "\t\t<Board_102 MountExec=\"0\" VacCheck=\"0\" Alignment=\"0\" CoPlanarity=\"0\" PrePick=\"0\" "
      "RetrySeq=\"0\" SkipRetry=\"0\" PositionFreeSetup=\"0\" TrayPre=\"0\" FixedComp=\"0\" Correct3A=\"0\" "
      "InterfereAvoidance=\"0\"/>\n"
      "\t\t<Board_103 BadSortA=\"0\" BadSortB=\"0\" BadSortC=\"0\"/>\n");
  // Board_104 carries the padded, escaped date-and-time comment built at the top of this function.
  out.Write("\t\t<Board_104 Comment=\"" + comment + "\"/>\n");
  out.Write(
      "\t\t<Board_105 PreDisp=\"1\" DotDisp=\"1\" DotCheck=\"0\" Refresh=\"0\"/>\n"
      "\t\t<Board_106 SpecialFunction=\"0\"/>\n"
      "\t\t<Board_108 HeadA1=\"1\" HeadA2=\"1\" HeadA3=\"1\" HeadA4=\"1\" HeadA5=\"1\" HeadA6=\"1\" "
      "HeadA7=\"1\" HeadA8=\"1\" HeadA9=\"1\" HeadA10=\"1\" HeadA11=\"-1\" HeadA12=\"-1\" HeadA13=\"-1\" "
      "HeadA14=\"-1\" HeadA15=\"-1\" HeadA16=\"-1\"/>\n"
      "\t\t<Board_109 HeadB1=\"-1\" HeadB2=\"-1\" HeadB3=\"-1\" HeadB4=\"-1\" HeadB5=\"-1\" HeadB6=\"-1\" "
      "HeadB7=\"-1\" HeadB8=\"-1\" HeadB9=\"-1\" HeadB10=\"-1\" HeadB11=\"-1\" HeadB12=\"-1\" HeadB13=\"-1\" "
      "HeadB14=\"-1\" HeadB15=\"-1\" HeadB16=\"-1\"/>\n"
      "\t\t<Board_110 TempControlA1=\"0\" TempControlA2=\"0\" TempControlA3=\"0\" TempControlA4=\"0\" "
      "TempControlA5=\"0\" TempControlA6=\"0\" TempControlA7=\"0\" TempControlA8=\"0\"/>\n"
      "\t\t<Board_111 TargetTempA1=\"  0\" TargetTempA2=\"  0\" TargetTempA3=\"  0\" TargetTempA4=\"  0\" "
      "TargetTempA5=\"  0\" TargetTempA6=\"  0\" TargetTempA7=\"  0\" TargetTempA8=\"  0\"/>\n"
      "\t</Board>\n"
      "\t<Fiducial>\n"
      "\t\t<FidUse Pcb=\"0\" Blk=\"1\" Local=\"1\"/>\n");
  // Only the first two fiducials are written, taken from the global Fiducial1X/Y and Fiducial2X/Y,
  // both with mark 1.
  out.Write(Format("\t\t<PcbFid          X1=\"%6.2f\" Y1=\"%6.2f\" Mark1=\"  1\" X2=\"%6.2f\" Y2=\"%6.2f\" "
                   "Mark2=\"  1\"/>\n",
                   run.FiniteOr0(Fiducial1X), run.FiniteOr0(Fiducial1Y), run.FiniteOr0(Fiducial2X),
                   run.FiniteOr0(Fiducial2Y)));
  // The board-level block fiducials, bad marks and offsets are fixed zeros. The text ends by
  // opening `<Mounts>`.
  out.Write(
      "\t\t<BlkFid          X1=\"   0.000\" Y1=\"   0.000\" Mark1=\"  1\" X2=\"   0.000\" Y2=\"   0.000\" "
      "Mark2=\"  0\"/>\n"
      "\t</Fiducial>\n"
      "\t<BadMark>\n"
      "\t\t<BadUse Pcb=\"1\" Blk=\"1\" Local=\"1\"/>\n"
      "\t\t<PcbBad          X=\"   0.000\" Y=\"   0.000\" Mark=\"  1\"/>\n"
      "\t\t<BlkBad          X=\"   0.000\" Y=\"   0.000\" Mark=\"  1\"/>\n"
      "\t</BadMark>\n"
      "\t<Offset>\n"
      "\t</Offset>\n"
      "\t<Mounts>\n");
}

// Writes one Mount element per placed component, in the order ForEachPlacedComponent visits them.
// Mounts are numbered from 1, and heads come from a cycling YamahaHeadCycle.
void WriteMounts(OutputFile& out, WriterRun& run) {
  // With cycling on, the heads run 7, 6, down to 0, then back to 7. A big-pad part resets the
  // cycle to head 1, and counting continues from there.
  YamahaHeadCycle heads(/*cycling=*/true);
  int number = 0;
  ForEachPlacedComponent([&](const T_Component& c) {
    // The Comment text is the designator with blanks removed, passed through run.BoardText with
    // the component's designator, padded to 20 characters and only then escaped.
    const std::string name = XmlAttributeText(
        PadRight(run.BoardText(RemoveBlanks(DesignatorText(c, /*honours_extended=*/true)), c.Designator), 20));
    // Next must be called exactly once per placement, because each call advances the shared cycle.
    const int head = heads.Next(c.BigPad);
    // The numbers are made without printf: it was most of the time.
    std::string line;
    // Reserving 320 characters sizes the buffer for one Mount line, so the appends below normally
    // do not reallocate.
    line.reserve(320);
    line += "\t\t<Mount No=\"  ";
    // The counter is incremented before it is appended, so the first Mount is No 1 and the numbers
    // follow visiting order.
    AppendInteger(line, ++number, 3);
    line += "\" X=\"";
    // X, Y and R share one field form: width 7 with 3 decimals, each taken through run.FiniteOr0
    // first.
    AppendFixed(line, run.FiniteOr0(c.MidX), 7, 3);
    line += "\" Y=\"";
    AppendFixed(line, run.FiniteOr0(c.MidY), 7, 3);
    line += "\" R=\"";
    AppendFixed(line, run.FiniteOr0(c.Rotation), 7, 3);
    line += "\" Fid=\"  0\" Bad=\"  0\" Comp=\" ";
    // Comp is the feeder's FeederID, the same number WritePart puts in `<Part No>`, which ties
    // each mount to its part. The Feeder pointer is dereferenced unchecked, so every placed
    // component must have one.
    AppendInteger(line, c.Feeder->FeederID, 3);
    line += "\" Group=\"    0\" Opt=\"  1\" Head=\" ";
    line += static_cast<char>('0' + head);  // 0 to 7: one hexadecimal digit
    line += "\" Nozzle=\"  1\" Exec=\"0\" Comment=\"";
    line += name;
    line += "\" OrgBlk=\"  0\" MaskDX=\"   0.000\" MaskDY=\"   0.000\" SeqOrder=\"   -1\"/>";
    WriteLoggedLine(out, line);
  });
}

// The set numbers of the feeders: 1 to 50, then 123 on.
int NextSetNumber(int set) { return set == 50 ? 123 : set + 1; }

// Writes one Part element for a feeder, taking every board-derived value from the feeder's first
// component. The set number and X position come from WriteParts.
void WritePart(OutputFile& out, WriterRun& run, const T_Feeder& feeder, int set, float x) {
  // Name, pattern and body size come only from the first component; later components on the same
  // feeder are not read.
  const T_Component& part = run.FirstComponent(feeder);
  const std::string name = run.BoardText(RemoveBlanks(PartNameText(part)), part.Designator);
  // Only an exact "0805" pattern gives database 502. Any other pattern, for example "0603" or an
  // empty one, gives 602.
  const int database = part.Pattern == "0805" ? 502 : 602;
  out.Write(Format("\t\t<Part No=\"%1i\">\n", feeder.FeederID));
  // The name is escaped twice over: PartsName gets it unpadded, and Comment gets it padded to 40
  // before escaping.
  out.Write("\t\t\t<Part_001 PartsName=\"" + XmlAttributeText(name) + "\" Comment=\"" +
            XmlAttributeText(PadRight(name, 40)) + Format("\" DatabaseNo=\"%3i\"", database) +
            " LibraryUse=\"0\" LibraryFolder=\"0\" LibraryPath=\"\"/>\n");
  out.Write(
      "\t\t\t<Part_002 ShapeType=\"7\" Package=\"0\" FdrType=\"0\" ReelDiameter=\"0\" BitFlags=\"1\"/>\n"
      "\t\t\t<Part_062 Algorithm=\"0\" BaseVType=\"0\" Option1=\"0\" Option2=\"0\" Option3=\"0\" Option4=\"0\"/>\n");
  // XPos is left-justified in 7 with 3 decimals, so the first feeder's -128.951 prints as
  // "-128.951", overflowing the width. YPos is the fixed -35.885 for every feeder.
  out.Write(Format("\t\t\t<Part_003 Setno=\"%1i\" Definition=\"0\" XPos=\"  %-7.3f\" YPos=\"  %-7.3f\" "
                   "FdrIdxStep=\"0\" FdrIdxSpeed=\"0\" FeederTimerOffset=\" 0.0\" Optimize=\"0\" PartsGroupNo=\"0\" "
                   "FixCmp=\"0\" SwFdr=\"0\" PitchEffect=\"0\" Correct3A=\"0\"/>\n",
                   set, static_cast<double>(x), static_cast<double>(-35.885f)));
  // Only the body X and Y come from the part; BodyZ and the mold sizes are fixed.
  out.Write(Format("\t\t\t<Part_013 BodyX=\"   %6.2f\" BodyY=\"   %6.2f\" BodyZ=\"   0.550\" MoldX=\"   1.350\" "
                   "MoldY=\"   2.150\" MoldZ=\"   0.280\" Thicknesschk=\"0\"/>\n",
                   run.FiniteOr0(part.SizeX), run.FiniteOr0(part.SizeY)));
  out.Write(
      "\t\t\t<Part_021 RlrOffset=\"3\"/>\n"
      "\t\t\t<Part_071 Alignment=\"0\" AlignRefSubMulti=\"1\" AlignRefSubSingle=\"1\" AlignRefSubScan=\"1\" "
      "AutoThreshold=\"0\" Threshold=\"45\" Tolerance=\"20\" SearchArea=\"   1.500\" DatumAngle=\"0\" "
      "CompIntensity=\"0\" MultiMACS=\"0\"/>\n"
      "\t\t\t<Part_072 LightSetting=\"0\" LightLevel=\"5\"/>\n"
      "\t\t\t<Part_074 CoplaLevel=\"0\" CoplaThreshold=\"0\"/>\n"
      "\t\t\t<Part_076 LightMode=\"0\" MainLightLevel=\"3\" CoaxsLightLevel=\"3\" SideLightLevel=\"0\"/>\n"
      "\t\t\t<Part_080 Nozzle=\"2\" XYSpeed=\"0\" ConvYSpeed=\"3\" FdrAngle=\"0\" VacChk=\"1\" CorrectPos=\"0\" "
      "Action=\"0\" PickStart=\"0\" Dump=\"0\" Retry=\"3\"/>\n"
      "\t\t\t<Part_081 PckHeight=\" 0.000\" PckTimer=\"0.00\" PckSpeed=\"0\" PckVLevel=\"20\" PckSingleDir=\"0\" "
      "PckCtrlDown=\"0\" PckCtrlUp=\"0\" NozzleTouchHeight=\" 0.000\"/>\n"
      "\t\t\t<Part_083 MntHeight=\" 0.200\" MntTimer=\"0.00\" MntSpeed=\"0\" MntPLevel=\"60\" MntSingleDir=\"0\" "
      "MntCtrlDown=\"0\" MntCtrlUp=\"0\"/>\n"
      "\t\t\t<Part_300 Pck2ndSrvDown=\"0\" Pck2ndSrvUp=\"0\"/>\n"
      "\t\t\t<Part_301 Mnt2ndSrvDown=\"0\" Mnt2ndSrvUp=\"0\"/>\n"
      "\t\t\t<Part_302 PckForceExist=\"0\" PckForceTarget=\"0.00\"/>\n"
      "\t\t\t<Part_303 MntForceExist=\"0\" MntForceTarget=\"0.00\"/>\n"
      "\t\t\t<Part_200 DspCType=\"2\" DNozzle=\"1\" Dtimer=\"20\" DXpos=\"   0.000\" DYpos=\"   0.000\" "
      "DspAngle=\"0\" DXpt=\"   1.250\" DYpt=\"   0.000\" DXtime=\"1\" DYtime=\"1\"/>\n"
      "\t\t\t<Part_520 SVUse=\"0\" SVBringBack=\"0\" SVBodyLimit=\"0.000\"/>\n"
      "\t\t</Part>\n");
}

// Walks FeederList in order. Feeder k (counting from 0) gets X = -128.951 + 12·k and a set number
// from NextSetNumber.
void WriteParts(OutputFile& out, WriterRun& run) {
  int set = 1;
  float x = -128.951f;
  for (const auto& feeder : FeederList) {
    WritePart(out, run, feeder, set, x);
    // X accumulates in a float. For example, the third feeder gets -104.951 and the eleventh gets
    // -8.951.
    x += 12.0f;
    // Feeders 1 to 50 get sets 1 to 50; the 51st gets 123, the 52nd 124.
    set = NextSetNumber(set);
  }
}

// The token numbers run from 200 in blocks; after each block's end the
// next one starts at the number beside it.
void WriteTokens(OutputFile& out) {
  // Both ends of a Range are inclusive.
  struct Range {
    int first, last;
  };
  // Seven 16-number blocks, then 424–471 (48 numbers), 488–503 (16) and 520–5127 (4608): 4784 Tok
  // elements in total.
  static constexpr Range kRanges[] = {{200, 215}, {232, 247}, {264, 279}, {296, 311}, {328, 343},
                                      {360, 375}, {392, 407}, {424, 471}, {488, 503}, {520, 5127}};
  // All token lines are gathered into one string and written with a single Write.
  std::string lines;
  for (const Range& range : kRanges)
    for (int n = range.first; n <= range.last; ++n) lines += Format("\t\t<Tok No=\"%4i\" Use=\"1\"/>\n", n);
  out.Write(lines);
}

}  // namespace

// Opens the Edit2 path and returns silently if that fails. It then loads the panel fields from the
// form and writes the sections in document order, with one WriterRun shared by all of them.
void WriteYamahaVGOS(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Yamaha YG100/YP100 VGOS file...");
  TForm1& form = *Form1;
  // These globals must be set before WriteSetup, which reads PCBOriginX and PCBOriginY from
  // PanelSettings.
  PanelSettings.PCBOriginX = PanelDecimal(form.Edit25->Text());
  PanelSettings.PCBOriginY = PanelDecimal(form.Edit26->Text());
  PanelSettings.Board1OriginX = PanelDecimal(form.Edit15->Text());
  PanelSettings.Board1OriginY = PanelDecimal(form.Edit16->Text());
  PanelSettings.NoBoardsX = PanelWholeNumber(form.Edit18->Text());
  PanelSettings.NoBoardsY = PanelWholeNumber(form.Edit20->Text());
  // BoardIndex is reset to 0 on every run.
  PanelSettings.BoardIndex = 0;
  // The same WriterRun is passed to every section, so any state it keeps spans the whole file.
  WriterRun run;
  WriteSetup(out, run);
  WriteMounts(out, run);
  // Closes the Mounts element that WriteSetup opened, writes empty dispense sections, and opens
  // `<Parts>` for WriteParts.
  out.Write(
      "\t</Mounts>\n"
      "\t<PreDispenses>\n"
      "\t</PreDispenses>\n"
      "\t<DotDispenses>\n"
      "\t</DotDispenses>\n"
      "\t<Parts>\n");
  WriteParts(out, run);
  // Closes Parts, writes the fixed Marks and CodeScan sections, and opens `<SpecialFunctions>` for
  // WriteTokens.
  out.Write(
      "\t</Parts>\n"
      "\t<Marks>\n"
      "\t</Marks>\n"
      "\t<CodeScan>\n"
      "\t\t<CodeScanUse         Pcb=\"0\" Blk=\"0\" Local=\"0\"/>\n"
      "\t\t<PcbCodeScan         X1=\"   0.000\" Y1=\"   0.000\" Mark1=\"  0\" X2=\"   0.000\" Y2=\"   0.000\" "
      "Mark2=\"  0\"/>\n"
      "\t\t<BlkCodeScan         X1=\"   0.000\" Y1=\"   0.000\" Mark1=\"  0\" X2=\"   0.000\" Y2=\"   0.000\" "
      "Mark2=\"  0\"/>\n"
      "\t</CodeScan>\n"
      "\t<SpecialFunctions>\n");
  WriteTokens(out);
  // Closes the three elements still open from WriteSetup, innermost first.
  out.Write("\t</SpecialFunctions>\n</Machine>\n</PcbDataFile>\n");
  // The file is closed only on this path; a failed open returns earlier without calling
  // CloseWriterFile.
  CloseWriterFile(out, path);
}
