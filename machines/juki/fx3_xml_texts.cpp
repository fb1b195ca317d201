/*
 * Holds the fixed texts of the XML program: the 58-line template the writer walks and the long
 * generated or constant runs it fills in. Each template entry pairs a line kind with text; fixed
 * entries carry the whole line, most filled entries carry empty text, and Run entries carry the
 * name of the element the writer closes after the shared run body. The trailing numbers count the
 * entries in order. Fx3NozzleEntries and Fx3Statistics build their single lines from nested loops,
 * while kFx3RunBody and kFx3FeederTexts are appended unchanged each time they are used.
 */
#include "machines/juki/fx3_xml_texts.h"

#include "model/c_format.h"

// The bound must change with the entry list: more than 58 initialisers do not compile, and fewer
// leave empty entries at the end; the trailing counts help keep the two in step.
const TemplateLine<Fx3Line> kFx3Lines[58] = {
    {Fx3Line::Fixed, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},  // 1
    {Fx3Line::Fixed, "<Program>"},  // 2
    {Fx3Line::Info, ""},  // 3
    {Fx3Line::Fixed, "\t<Core>"},  // 4
    {Fx3Line::Fixed, "\t\t<HeaderData>"},  // 5
    {Fx3Line::HeaderCounts, ""},  // 6
    {Fx3Line::Fixed, "\t\t<Pwb>"},  // 7
    {Fx3Line::Fixed, "\t\t\t<Basic>"},  // 8
    {Fx3Line::Fixed, "\t\t\t<RefSide>FRONT</RefSide><TransDir>LTOR</TransDir><RefType>SHAPE</RefType><BaseCircuitType>NOUSE</BaseCircuitType><BocMarkSetting>ALL</BocMarkSetting><MarkBin>NOUSE</MarkBin><BadMarkRecog>POSITIVE</BadMarkRecog><UseExBadMark>STANDARD</UseExBadMark></Basic>"},  // 9
    {Fx3Line::Fixed, "\t\t\t<ConfigPwb>"},  // 10
    {Fx3Line::Outline, ""},  // 11
    {Fx3Line::Board, ""},  // 12
    {Fx3Line::CoreLists, ""},  // 13
    {Fx3Line::Fixed, "\t<Model>"},  // 14
    {Fx3Line::Fixed, "\t\t<Pwb>"},  // 15
    {Fx3Line::Fixed, "\t\t\t<Basic>"},  // 16
    {Fx3Line::Fixed, "\t\t\t\t<PwbType>EPOXY</PwbType><VacuumTable>NOUSE</VacuumTable><Traceabirity>NOUSE</Traceabirity></Basic>"},  // 17
    {Fx3Line::Fixed, "\t\t\t<Conveyor>"},  // 18
    {Fx3Line::Fixed, "\t\t\t\t<Basic><Use>NOUSE</Use><DelaySelect>STANDARD</DelaySelect><DefaultUnit>TIME</DefaultUnit><ReadyInDelay t=\"0\"/><SensorDelay t=\"0.0000\"/><ReClampDelay><ReClampDelay num=\"0\" t=\"0.0000\"/><ReClampDelay num=\"1\" t=\"0.0000\"/></ReClampDelay></Basic><Option><DelayIn t=\"0.0000\"/><DelayInWait t=\"0.0000\"/><DelayInStStop t=\"0.0000\"/><DelayInStOut t=\"0.0000\"/><DelayJWait t=\"0.0000\"/><DelayOutStStop t=\"0.0000\"/><DelayOutStOut t=\"0.0000\"/><DelayOut t=\"0.0000\"/></Option><CnvrMotorSpeed><Use>NOUSE</Use><Cnvr>SPEED10</Cnvr><Eject>SPEED10</Eject></CnvrMotorSpeed><QualityOption><Use>NOUSE</Use><WaitSlitPwb>NOUSE</WaitSlitPwb></QualityOption></Conveyor>"},  // 19
    {Fx3Line::Fixed, "\t\t\t\t<PwbId>Quorvantel_JUKI_XML Tue 31/May/2011 02:01:23</PwbId><ModelName>FX-3</ModelName><LastEdit>2012-06-09T22:11:06</LastEdit><LastOpitimized>2012-06-09T22:11:06</LastOpitimized><LayoutPos x=\"0.0000\" y=\"0.0000\"/><CircuitLayoutPos><CircuitLayoutPos num=\"0\" x=\"0.0000\" y=\"0.0000\"/></CircuitLayoutPos><RefPos x=\"0.0000\" y=\"0.0000\"/><SprtTbl><SprtTbl num=\"0\"><Use>NOUSE</Use><UpAccel>SPEED10</UpAccel><DownAccel>SPEED10</DownAccel><TablePress h=\"0.5000\"/><PressInCeramic h=\"0.0000\"/><UnderLimit h=\"40.0000\"/></SprtTbl><SprtTbl num=\"1\"><Use>NOUSE</Use><UpAccel>SPEED10</UpAccel><DownAccel>SPEED10</DownAccel><TablePress h=\"0.5000\"/><PressInCeramic h=\"0.0000\"/><UnderLimit h=\"40.0000\"/></SprtTbl></SprtTbl></Pwb>"},  // 20
    {Fx3Line::Fixed, "\t\t<OptimCondition>"},  // 21
    {Fx3Line::Fixed, "\t\t\t<OptimOption>"},  // 22
    {Fx3Line::Fixed, "\t\t\t\t<UseNozzle>PERMANENT</UseNozzle><ProtectPick>AUTO</ProtectPick><Area><Area num=\"0\">ALL</Area><Area num=\"1\">ALL</Area></Area></OptimOption>"},  // 23
    {Fx3Line::Optim, ""},  // 24
    {Fx3Line::Fixed, "\t\t<Code2DData>"},  // 25
    {Fx3Line::Fixed, "\t\t\t<BarCode>"},  // 26
    {Fx3Line::Fixed, "\t\t\t\t<StartPos x=\"0.0000\" y=\"0.0000\"/><EndPos x=\"0.0000\" y=\"0.0000\"/></BarCode>"},  // 27
    {Fx3Line::Fixed, "\t\t\t<TwoDCodeData>"},  // 28
    {Fx3Line::Fixed, "\t\t\t\t<TwoDOffset>"},  // 29
    {Fx3Line::Fixed, "\t\t\t\t\t<Occ>LR</Occ><TwoDPos x=\"0.0000\" y=\"0.0000\"/></TwoDOffset>"},  // 30
    {Fx3Line::Fixed, "\t\t\t\t<TwoDFilter>"},  // 31
    {Fx3Line::Fixed, "\t\t\t\t\t<StringData></StringData><Line line=\"0\"/><Colum col=\"0\"/><Length len=\"0\"/><Item no=\"0\"/><Type type=\"0\"/></TwoDFilter>"},  // 32
    {Fx3Line::Fixed, "\t\t\t\t<MarkInfo>"},  // 33
    {Fx3Line::Fixed, "\t\t\t\t\t<CodeType>NOUSE</CodeType><Polality>POSITIVE</Polality></MarkInfo>"},  // 34
    {Fx3Line::Fixed, "\t\t\t\t<RecogDetail>"},  // 35
    {Fx3Line::Fixed, "\t\t\t\t\t<Mirror>STANDARD</Mirror><CodeSize x=\"0.0000\" y=\"0.0000\"/><RecogWindow x=\"0.0000\" y=\"0.0000\"/><GridSize x=\"0.0000\" y=\"0.0000\"/></RecogDetail>"},  // 36
    {Fx3Line::Fixed, "\t\t\t\t<LearnData>"},  // 37
    {Fx3Line::Fixed, "\t\t\t\t\t<Done>FALSE</Done><LightCtrl><LightTypeID>NORMAL</LightTypeID><AngIntensity val=\"0\"/><VerIntensity val=\"0\"/><OutIntensity val=\"0\"/></LightCtrl><RecgCtrl><RecgType>CODEBINARY</RecgType><Thr val=\"0\"/><CameraGainMax val=\"0\"/><CameraGainMin val=\"12\"/></RecgCtrl><Size size=\"0\"/></LearnData>"},  // 38
    {Fx3Line::Fixed, "\t\t\t</TwoDCodeData>"},  // 39
    {Fx3Line::Fixed, "\t\t</Code2DData>"},  // 40
    {Fx3Line::ModelPlaces, ""},  // 41
    {Fx3Line::Fixed, "\t<Machine>"},  // 42
    {Fx3Line::Machine, ""},  // 43
    {Fx3Line::Fixed, "\t<Product>"},  // 44
    {Fx3Line::Fixed, "\t\t<ProductData>"},  // 45
    {Fx3Line::Fixed, "\t\t\t<Unit>"},  // 46
    {Fx3Line::Fixed, "\t\t\t\t<TrueRun>"},  // 47
    {Fx3Line::Run, "TrueRun"},  // 48
    {Fx3Line::Fixed, "\t\t\t\t<TestRun>"},  // 49
    {Fx3Line::Run, "TestRun"},  // 50
    {Fx3Line::Fixed, "\t\t\t\t<FalseRun>"},  // 51
    {Fx3Line::Run, "FalseRun"},  // 52
    {Fx3Line::Fixed, "\t\t\t\t<PlaceOffset x=\"0.0000\" y=\"0.0000\"/><RefPinAngle a=\"0.0000\"/><MasterSize><MasterSize num=\"0\" size=\"0\"/><MasterSize num=\"1\" size=\"0\"/></MasterSize></Unit>"},  // 53
    {Fx3Line::Fixed, "\t\t\t<ProdType>NOASSIGN</ProdType><ProdMode>PRODSEQUENTIAL</ProdMode><Awc w=\"0.0000\"/></ProductData>"},  // 54
    {Fx3Line::Fixed, "\t\t<ManageData>"},  // 55
    {Fx3Line::Statistics, ""},  // 56
    {Fx3Line::Fixed, "\t</Product>"},  // 57
    {Fx3Line::Fixed, "</Program>"},  // 58
};

// Built afresh on each call; the writer calls it once, for the Optim line.
std::string Fx3NozzleEntries() {
  // Four runs of 18 nozzles: (st, pos) = (0, 0), (0, 1), (1, 0), (1, 1).
  std::string entries;
  // The loops nest st, then pos, then no, giving 72 entries in order: st 0 pos 0 with no 0 to 17,
  // then st 0 pos 1, and so on.
  for (int st = 0; st <= 1; ++st)
    for (int pos = 0; pos <= 1; ++pos)
      for (int no = 0; no < 18; ++no)
        entries += FastFormat("<OptimNozzle st=\"%i\" pos=\"%i\" no=\"%i\"><NozzleFlag>NOUSE</NozzleFlag><Nozzle "
                              "no=\"0\"/></OptimNozzle>",
                              st, pos, no);
  // The result goes inside the OptimNozzle element of the Optim line, right before that line
  // closes OptimCondition.
  return entries;
}

// Shared unchanged by the TrueRun, TestRun and FalseRun lines; the writer puts five tabs before it
// and the closing tag after it, so it must neither open nor close the run element itself.
const char* const kFx3RunBody =
    "<Flags><PlaceTrace>NOUSE</PlaceTrace><PickTrace>NOUSE</PickTrace><TraceUnit>LEFT</TraceUnit><Optimize>"
    "NOPTIMIZE</Optimize><RunMode><RunMode num=\"0\">CONTINUE</RunMode><RunMode num=\"1\">CONTINUE</RunMode>"
    "</RunMode><Range>RANGEPLACE</Range><BaseCircuit>NOUSE</BaseCircuit><Circuit>ALLCIRCUIT</Circuit><Station>LEFT"
    "</Station><FirstClassMode>BOTH</FirstClassMode></Flags><PwbPlan no=\"0\"/><StartStep no=\"0\"/><StopStep "
    "no=\"0\"/><BaseCircuit><BaseCircuit num=\"0\" no=\"0\"/><BaseCircuit num=\"1\" no=\"0\"/></BaseCircuit>"
    "<ReStartCircuit><ReStartCircuit num=\"0\" no=\"0\"/><ReStartCircuit num=\"1\" no=\"0\"/></ReStartCircuit>"
    "<ReStartPlaceStep><ReStartPlaceStep num=\"0\" no=\"0\"/><ReStartPlaceStep num=\"1\" no=\"0\"/>"
    "</ReStartPlaceStep><ViewTime t=\"0\"/><TimeOut t=\"0\"/><PlaceRate r=\"0\"/>";

namespace {

// Written three times per file: once at the head of the statistics line and once inside each of
// the two Store elements.
constexpr const char* kProductStart =
    "<ProductNum no=\"0\"/><ProductCircuit no=\"0\"/><StartTime>1969-12-31T19:00:00</StartTime><StopTime>"
    "1969-12-31T19:00:00</StopTime>";
// Zero times and zero counts, repeated in both Store elements after kProductStart.
constexpr const char* kStoreTimes =
    "<Time><RunningTime>000:00:00</RunningTime><PwbWaitTime>000:00:00</PwbWaitTime><PwbInWaitTime>000:00:00"
    "</PwbInWaitTime><PwbOutWaitTime>000:00:00</PwbOutWaitTime><SomeStopTime>000:00:00</SomeStopTime><RepairTime>"
    "000:00:00</RepairTime><ToubleTime>000:00:00</ToubleTime><NoCompoStopTime>000:00:00</NoCompoStopTime>"
    "<ProductDownTime>000:00:00</ProductDownTime></Time><Num><TotalPick no=\"0\"/><TotalPlace no=\"0\"/>"
    "<TotalBadMark no=\"0\"/><TotalBocMarkErr no=\"0\"/><TotalAreaMarkErr no=\"0\"/><TotalNoCompoErr no=\"0\"/>"
    "<TotalPwbHeightErr no=\"0\"/></Num>";
// Ten counter names, each written as an empty element with no="0" in every Head element.
constexpr const char* kHeadCounters[] = {"PickSuccess", "PlaceSuccess",  "PickError", "FallCompoErr",
                                         "TakeOutCompoErr", "LaserError", "DiffErr",   "TombError",
                                         "PostureError", "CompoAngleErr"};

}  // namespace

std::string Fx3Statistics() {
  // The line opens with product data for the whole run, then two Store elements, each with its own
  // copy of that data.
  std::string line = std::string("\t\t\t") + kProductStart + "<Store>";
  for (int store = 0; store <= 1; ++store)
    line += FastFormat("<Store num=\"%i\">", store) + kProductStart + kStoreTimes + "</Store>";
  line += "</Store><Head>";
  // Two st values by two sthead values by six head values give 24 Head elements of ten counters
  // each, 240 counters in all, ordered by st, then sthead, then head.
  for (int st = 0; st <= 1; ++st)
    for (int sthead = 0; sthead <= 1; ++sthead)
      for (int head = 0; head <= 5; ++head) {
        // Each Head element carries its three loop values as attributes, e.g. st="1" sthead="0"
        // head="5" for the last head of the third group.
        line += FastFormat("<Head st=\"%i\" sthead=\"%i\" head=\"%i\">", st, sthead, head);
        for (const char* counter : kHeadCounters) line += std::string("<") + counter + " no=\"0\"/>";
        line += "</Head>";
      }
  // The closing tags end the Head list and the ManageData element that the fixed line before the
  // Statistics entry opens.
  return line + "</Head></ManageData>";
}

// The same texts follow every feeder's start in Machine, so every feeder gets the same bank, pick
// position and other settings; only its number and part name differ.
const char* const kFx3FeederTexts =
    "<Bank>LEFTFRONT</Bank><Rot rot=\"0.0000\"/><KnockPin num=\"0\"/><OccupiedStart no=\"1\"/><OccupiedEnd no=\"2\"/>"
    "<Lane>NOASSIGN</Lane><Connect no=\"0\"/><PickPos x=\"4.9000\" y=\"5.0000\" z=\"-0.5000\"/><PickNoUse>NOUSE"
    "</PickNoUse><RetryOver>NORMAL</RetryOver> <Empty>NORMAL</Empty><LevelCheck>NOUSE</LevelCheck><Alarm>NORMAL"
    "</Alarm><FeederLock>FEEDERUNLOCK</FeederLock><LaserEmpty>NORMAL</LaserEmpty><Initial no=\"0\"/><Remain "
    "no=\"0\"/><Level level=\"0\"/>";
