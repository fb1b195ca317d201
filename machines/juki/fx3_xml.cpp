/*
 * Writes the XML placement program at the path in Edit2 by walking the fixed template kFx3Lines,
 * in which each line's kind tells Fx3Writer whether to build that line from the board. Fx3Writer
 * holds the output file, one WriterRun whose placed list feeds every component list, and the job
 * name, which must be set before the walk because the Info line reads it. The component lists
 * follow the placed list and the feeders follow FeederList, each list numbered from 1, and
 * board-derived rows are logged as they are built.
 */
#include <string>

#include "app/form1.h"
#include "machines/juki/fx3_xml_texts.h"
#include "machines/juki/fx3_xml_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"
#include "outputs/panel_walk.h"
#include "outputs/xml_text.h"

namespace {

// A board text inside the document, attribute or element alike: escaped,
// so that no designator or comment can end an element or break the file.
std::string XmlText(std::string_view text) {
  // An apostrophe left by XmlAttributeText becomes &apos;, so R'1 is written as R&apos;1.
  std::string escaped;
  for (char c : XmlAttributeText(text)) {
    if (c == '\'')
      escaped += "&apos;";
    else
      escaped += c;
  }
  return escaped;
}

// The Core placement list's name: blanks and tabs removed, at most 20
// characters.
std::string CorePlaceId(const T_Component& c) {
  std::string id = RemoveBlanks(DesignatorText(c, true));
  // Ids of up to 20 characters are kept as they are; only longer ones go through PadRight.
  if (id.size() > 20) id = PadRight(id, 20);
  return id;
}

class Fx3Writer {
 public:
  explicit Fx3Writer(OutputFile& out) : out_(out) {}

  // Fill writes nothing for a fixed line and builds every other kind; text is read only by Run
  // lines, where it is the element to close.
  void Fill(Fx3Line kind, const char* text) {
    switch (kind) {
      case Fx3Line::Fixed: break;
      case Fx3Line::Info:
        Line("\t<Info pwbid=\"" + XmlText(job_) + "Tue 31/May/2011 02:01:23\" target=\"FX-3\"/>");
        break;
      case Fx3Line::HeaderCounts: HeaderCounts(); break;
      case Fx3Line::Outline: Outline(); break;
      case Fx3Line::Board: Board(); break;
      case Fx3Line::CoreLists: CoreLists(); break;
      case Fx3Line::Optim:
        Line(
            "\t\t\t<PlaceOrder>ORDER</PlaceOrder><StickResource>NO</StickResource><FeederLimit l=\"20\"/>"
            "<NozzleLayer>FALSE</NozzleLayer><PHLayer>FALSE</PHLayer><OptimNozzle>" +
            Fx3NozzleEntries() + "</OptimNozzle></OptimCondition>");
        break;
      case Fx3Line::ModelPlaces: ModelPlaces(); break;
      case Fx3Line::Machine: Machine(); break;
      // For the entry "TrueRun" the line is five tabs, the shared run body and "</TrueRun>",
      // closing the element that the fixed line before it opens.
      case Fx3Line::Run: Line(std::string("\t\t\t\t\t") + kFx3RunBody + "</" + text + ">"); break;
      case Fx3Line::Statistics: Line(Fx3Statistics()); break;
    }
  }

  void SetJob(std::string job) { job_ = std::move(job); }

 private:
  void Line(const std::string& text) {
    out_.Write(text);
    out_.Write("\n");
  }

  void HeaderCounts() {
    // The placed count fills the 2D code, place and component totals, each as both total and comp;
    // the feeder count fills the pick totals.
    const int placed = static_cast<int>(run_.Placed().size());
    const int feeders = static_cast<int>(FeederList.size());
    Line(FastFormat(
        "\t\t\t<Target>FX3</Target><EditStation>FX3_HLC</EditStation><EditVersion rev=\"66\" ver=\"48\" "
        "level=\"48\"/><HdPwb total=\"1\" comp=\"1\"/><HdMark total=\"14\" comp=\"14\"/><HdAreaBM total=\"0\" "
        "comp=\"0\"/><HdOpt total=\"1\" comp=\"1\"/><HdManage total=\"0\" comp=\"0\"/><HdDCond total=\"0\" "
        "comp=\"0\"/><HdImage total=\"0\" comp=\"0\"/><HdCycleArray total=\"0\" comp=\"0\"/><Hd2DCode total=\"%i\" "
        "comp=\"%i\"/><HdPlace total=\"%i\" comp=\"%i\"/><HdCompo total=\"%i\" comp=\"%i\"/><HdPick total=\"%i\" "
        "comp=\"%i\"/></HeaderData>",
        placed, placed, placed, placed, placed, placed, feeders, feeders));
  }

  // The board size as the reader or the last panel load left it; the
  // Origin Calculator's size is loaded only by the panel block after it.
  void Outline() {
    // Besides writing the outline, this stores the panel's board counts from Edit18 and Edit20
    // into PanelSettings before the Board line, which the template puts next.
    PanelSettings.NoBoardsX = PanelWholeNumber(Form1->Edit18->Text());
    PanelSettings.NoBoardsY = PanelWholeNumber(Form1->Edit20->Text());
    Line(FastFormat("\t\t\t\t<OutLine x=\"%-.4f\" y=\"%.4f\"/><PwbThick t=\"1.0000\"/><BackHeight h=\"37.0000\"/>"
                    "<PwbHeight h=\"0.0000\"/></ConfigPwb>",
                    run_.Printable(PanelSettings.BoardSizeX), run_.Printable(PanelSettings.BoardSizeY)));
  }

  void Board() {
    out_.Write("\t\t\t<PwbId>Quorvantel_JUKI_XML " + XmlText(BoardInfo.Date) + " " + XmlText(BoardInfo.Time) +
               "</PwbId><ConfigCircuit><ConfigCircuit num=\"0\"><CircuitId></CircuitId><CircuitType>NONMATRIX"
               "</CircuitType><BocMarkType>PWBBOC</BocMarkType><MarkName shape=\"0\">BOCMARK01</MarkName>"
               "<CircuitOutLine x=\"0.0000\" y=\"0.0000\"/><RefPos x=\"0.0000\" y=\"0.0000\"/><BadMark>"
               "<BadMarkCount cnt=\"1\"/><BadMarkType>NOUSE</BadMarkType><BadMarkData/></BadMark><NonMatrix>");
    // The count is of the allocations written, so a panel typed beyond the
    // walk's limit still agrees with its list.
    out_.Write(FastFormat("<TotalCircuit cnt=\"%i\"/>", WalkedBoardCount()));
    WriteJukiXMLPanelBlock(PanelBlock, out_);
    // With no walked board the tail is a single empty Allocation element; otherwise two closing
    // tags follow the panel block.
    out_.Write(WalkedBoardCount() > 0 ? "</Allocation></Allocation>" : "<Allocation></Allocation>");
    Line("</NonMatrix></ConfigCircuit></ConfigCircuit></Pwb>");
  }

  void CoreLists() {
    // Place rows and Compo rows go into one line, each list numbered from 1; the counter is reset
    // between the two lists.
    std::string line = "<Place>";
    int number = 0;
    for (const T_Component* c : run_.Placed()) {
      const std::string row = FastFormat(
          "<Place num=\"%i\"><PlaceId>%s</PlaceId><BaseCircuitId>A</BaseCircuitId><PlacePos x=\"%.4f\" "
          "y=\"%.4f\" z=\"0.0000\"/><PlaceAngle angle=\"%.4f\"/><Attr><PlaceSkip>NOUSE</PlaceSkip></Attr>"
          "<RangeOver>FALSE</RangeOver><CompoName>%s</CompoName></Place>",
          ++number, XmlText(CorePlaceId(*c)).c_str(), run_.Printable(c->MidX), run_.Printable(c->MidY),
          run_.Printable(c->Rotation), XmlText(RemoveBlanks(PartNameText(*c))).c_str());
      line += row;
      LogBoardText(row);
    }
    line += "</Place><Compo>";
    number = 0;
    for (const T_Component* c : run_.Placed()) {
      const std::string row = FastFormat(
          "<Compo num=\"%i\"><CompoBasic><CompoName>%s</CompoName><Comment>%s</Comment><CompoSize w=\"24.7000\" "
          "l=\"18.7000\"/><CompoHeight h=\"2.9000\"/><ConnecterHeight h=\"0.0000\"/></CompoBasic><CompoCheck/>"
          "</Compo>",
          ++number, XmlText(DesignatorText(*c, true)).c_str(), XmlText(PartNameText(*c)).c_str());
      line += row;
      LogBoardText(row);
    }
    Line(line + "</Compo></Core>");
  }

  void ModelPlaces() {
    std::string line = "\t\t<Place>";
    int number = 0;
    for (const T_Component* c : run_.Placed()) {
      line += FastFormat(
          "<Place num=\"%i\"><PlaceId>%s</PlaceId><PlaceMarkName use=\"NOUSE\"/><AreaBMName use=\"NOUSE\"/><Attr>"
          "<PlaceLayer>LAYER4</PlaceLayer><Test>NOUSE</Test><HighAccuracy>NOUSE</HighAccuracy><Station>AUTO"
          "</Station><HeadUnit>AUTO</HeadUnit><Head>AUTO</Head></Attr></Place>",
          ++number, XmlText(DesignatorText(*c, true)).c_str());
    }
    Line(line + "</Place>");
    // The Model element is closed here, as no fixed template line closes it.
    Line("\t</Model>");
  }

  void Machine() {
    std::string line =
        "\t\t<BankInfo><BankInfo num=\"0\">MECHANICAL</BankInfo><BankInfo num=\"1\">MECHANICAL</BankInfo><BankInfo "
        "num=\"2\">MECHANICAL</BankInfo><BankInfo num=\"3\">MECHANICAL</BankInfo></BankInfo><Feeder>";
    for (const T_Feeder& feeder : FeederList) {
      // Each feeder is numbered by its FeederID and named by the part of its first component; only
      // this varying start is logged, not the shared texts after it.
      const std::string start = FastFormat("<Feeder num=\"%i\"><CompoName>%s</CompoName><HoleNo no=\"1\"/>",
                                           feeder.FeederID,
                                           XmlText(PartNameText(run_.FirstComponent(feeder))).c_str());
      line += start + kFx3FeederTexts + "</Feeder>";
      LogBoardText(start);
    }
    Line(line + "</Feeder></Machine>");
  }

  // A reference: the OutputFile must outlive the writer, as it does in WriteJukiXML, where both
  // live on the stack.
  OutputFile& out_;
  // One WriterRun serves every list and every printable number of the file.
  WriterRun run_;
  std::string job_;
};

}  // namespace

void WriteJukiXML(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Juki XML file...");
  // Spaces in the job name become underscores before SetJob, which must come before WriteTemplate
  // because the Info line reads the job.
  std::string job = SplitInputPath();
  SpacesToUnderscores(job);
  Fx3Writer writer(out);
  writer.SetJob(job);
  WriteTemplate(out, kFx3Lines, [&](Fx3Line kind, const char* text) { writer.Fill(kind, text); });
  CloseWriterFile(out, path);
}
