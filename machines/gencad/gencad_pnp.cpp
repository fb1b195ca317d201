#include <string>
#include <unordered_set>

#include "app/form1.h"
#include "machines/fuji/fuji_pattern_lists.h"
#include "machines/gencad/gencad_files.h"
#include "machines/gencad/gencad_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "outputs/field_routines.h"

namespace {

// Every footprint gets the same placeholder: a 2 mm square with both
// diagonals and two dummy pins, listed for either side.
constexpr const char* kPlaceholderShape[] = {
    "LINE -1.00  1.00  1.00  1.00",
    "LINE  1.00  1.00  1.00 -1.00",
    "LINE  1.00 -1.00 -1.00 -1.00",
    "LINE -1.00 -1.00 -1.00  1.00",
    "LINE -1.00  1.00  1.00 -1.00",
    "LINE -1.00 -1.00  1.00  1.00",
    "PIN 1 DUMMY 0.0000 0.0000 TOP 0 0",
    "PIN 2 DUMMY 0.0001 0.0000 TOP 0 0",
    "PIN 1 DUMMY 0.0000 0.0000 BOTTOM 0 0",
    "PIN 2 DUMMY 0.0001 0.0000 BOTTOM 0 0",
    "INSERT SMD",
};

// The sections this export has nothing for, present and empty.
constexpr const char* kLibrarySections[] = {
    "$PADS", "$ENDPADS", "", "$PADSTACKS", "$ENDPADSTACKS", "", "$ARTWORKS", "$ENDARTWORKS", "",
};
constexpr const char* kNetSections[] = {
    "$SIGNALS", "$ENDSIGNALS", "", "$TRACKS", "$ENDTRACKS", "",
    "$LAYERS",  "$ENDLAYERS",  "", "$ROUTES", "$ENDROUTES", "",
};

// What both sections say of a placed component, as written.
struct PlacedTexts {
  std::string name;    // the designator without blanks
  std::string device;  // the part name with blanks as "_"
  std::string shape;   // the footprint
};

PlacedTexts TextsOf(WriterRun& run, const T_Component& c) {
  std::string device = PartNameText(c);
  SpacesToUnderscores(device);
  const std::string name = RemoveBlanks(DesignatorText(c, /*honours_extended=*/true));
  return {GenCADText(run, name, c.Designator), GenCADText(run, device, c.Designator),
          GenCADText(run, c.Pattern, c.Designator)};
}

// Counter-clockwise round the board from its bottom-left corner.
void WriteBoardOutline(OutputFile& out, WriterRun& run) {
  const double left = run.FiniteOr0(PanelSettings.BoardBottomLeftX);
  const double bottom = run.FiniteOr0(PanelSettings.BoardBottomLeftY);
  const double right = run.FiniteOr0(PanelSettings.BoardSizeX);
  const double top = run.FiniteOr0(PanelSettings.BoardSizeY);
  out.Write("$BOARD\n");
  const double corners[][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
  for (int i = 0; i < 4; ++i) {
    out.Write(FastFormat("LINE %5.2f %5.2f %5.2f %5.2f\n", corners[i][0], corners[i][1], corners[i + 1][0],
                         corners[i + 1][1]));
  }
  out.Write("$ENDBOARD\n\n");
}

void WriteShapes(OutputFile& out, WriterRun& run) {
  out.Write("$SHAPES\n");
  for (const T_Pattern& type : BuildPatternLists(ComponentList).PatternList) {
    out.Write("SHAPE " + GenCADText(run, type.Pattern, type.Pattern) + "\n");
    WriteFixedLines(out, kPlaceholderShape);
  }
  out.Write("$ENDSHAPES\n\n");
}

void WriteComponents(OutputFile& out, WriterRun& run) {
  out.Write("$COMPONENTS\n");
  for (const T_Component* c : run.Placed()) {
    const PlacedTexts texts = TextsOf(run, *c);
    const double x = run.FiniteOr0(c->MidX);
    const double y = run.FiniteOr0(c->MidY);
    const double rotation = run.FiniteOr0(c->Rotation);
    // The side from the component's flag: readers keep "BOT", "MUL" or
    // nothing in its layer text, which GenCAD does not know.
    const char* layer = c->is_top ? "TOP" : "BOTTOM";
    out.Write(FastFormat("COMPONENT %s\nDEVICE %s\nPLACE %5.2f %5.2f\nLAYER %s\nROTATION %5.2f\nSHAPE %s\n",
                         texts.name.c_str(), texts.device.c_str(), x, y, layer, rotation, texts.shape.c_str()));
    LogWrittenLine(FastFormat("COMPONENT %s DEVICE %s PLACE %5.2f %5.2f LAYER %s ROTATION %5.2f SHAPE %s",
                              texts.name.c_str(), texts.device.c_str(), x, y, layer, rotation, texts.shape.c_str()));
  }
  out.Write("$ENDCOMPONENTS\n\n");
}

// One device per part name, described by its first component, so that the
// DEVICE line of every component names a device of the file.
void WriteDevices(OutputFile& out, WriterRun& run) {
  out.Write("$DEVICES\n");
  // Keyed: the device names are the file's, and a fixed hash would let it
  // pile them into one bucket.
  KeyedTextSet<> written;
  for (const T_Component* c : run.Placed()) {
    const PlacedTexts texts = TextsOf(run, *c);
    if (!written.insert(texts.device).second) continue;
    const std::string type = GenCADText(run, c->ComponentType, c->Designator);
    const std::string value = GenCADText(run, c->Comment, c->Designator);
    const std::string volts = GenCADText(run, c->Voltage, c->Designator);
    out.Write(FastFormat("DEVICE %s\nPART %s\nTYPE %s\nPACKAGE %s\nVALUE %s\nVOLTS %s\n\n", texts.device.c_str(),
                         texts.device.c_str(), type.c_str(), texts.shape.c_str(), value.c_str(), volts.c_str()));
    LogWrittenLine(FastFormat("DEVICE %s PART %s TYPE %s PACKAGE %s VALUE %s VOLTS %s", texts.device.c_str(),
                              texts.device.c_str(), type.c_str(), texts.shape.c_str(), value.c_str(), volts.c_str()));
  }
  out.Write("$ENDDEVICES\n\n");
}

void WriteBoardFiducials(OutputFile& out, WriterRun& run) {
  out.Write("$MECH\n");
  const float marks[][2] = {{Fiducial1X, Fiducial1Y}, {Fiducial2X, Fiducial2Y}};
  for (int i = 0; i < 2; ++i) {
    out.Write(FastFormat("FIDUCIAL BoardFid%i\nPLACE %5.2f   %5.2f\nLAYER TOP\n", i,
                         static_cast<double>(run.FiniteOr0(marks[i][0])),
                         static_cast<double>(run.FiniteOr0(marks[i][1]))));
  }
  out.Write("$ENDMECH\n\n");
}

}  // namespace

std::string GenCADText(WriterRun& run, const std::string& board_text, const std::string& part) {
  const std::string text = run.BoardText(board_text, part);
  if (text.find_first_of(" \"") == std::string::npos) return text;
  return "\"" + run.QuotedField(text, part) + "\"";
}

void WriteGenCADPnP(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Gencad v1.3 PnP file...");
  LogLine(",this is not a full PCB file...");
  const std::string revision = BoardInfo.Date;
  WriterRun run;
  WriteGenCADHeader(out, "GENCAD      1.3", NamePartOf(path) + ".CAD", revision);
  out.Write("\n");
  WriteBoardOutline(out, run);
  WriteFixedLines(out, kLibrarySections);
  WriteShapes(out, run);
  WriteComponents(out, run);
  WriteDevices(out, run);
  WriteFixedLines(out, kNetSections);
  WriteBoardFiducials(out, run);
  out.Write("$TESTPINS\n$ENDTESTPINS\n");
  CloseWriterFile(out, path);

  const std::string panel_path = Form1->Edit3->Text();
  OutputFile panel;
  if (!OpenWriterFile(panel, panel_path)) return;
  WriteGenCADPanelFile(panel, NamePartOf(panel_path), revision);
  CloseWriterFile(panel, panel_path);
}
