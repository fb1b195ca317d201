// The GENPANEL file is the format's own sample panel, written as it stands:
// only its name and the revision come from the board, and its first board
// names the placement file after the panel file (the window names both
// after the input). Neither its board
// list nor its outline follows the Origin Calculator.
#include <string>

#include "machines/gencad/gencad_files.h"
#include "machines/writer_frame.h"

namespace {

enum class PanelLine { Fixed, FirstBoardFile };

constexpr TemplateLine<PanelLine> kPanelLines[] = {
    {PanelLine::Fixed, "$BOARDS"},
    {PanelLine::Fixed, "BOARD Circuit"},
    {PanelLine::FirstBoardFile, "FILE "},
    {PanelLine::Fixed, "PLACE  30.000 30.000"},
    {PanelLine::Fixed, "ROTATION  0"},
    {PanelLine::Fixed, "BOARD Circuit"},
    {PanelLine::Fixed, "FILE tst.CAD"},
    {PanelLine::Fixed, "PLACE  100.000 200.000"},
    {PanelLine::Fixed, "ROTATION  180"},
    {PanelLine::Fixed, "BOARD Circuit"},
    {PanelLine::Fixed, "FILE tst.CAD"},
    {PanelLine::Fixed, "PLACE  200.000 50.000"},
    {PanelLine::Fixed, "ROTATION  90"},
    {PanelLine::Fixed, "$ENDBOARDS"},
    {PanelLine::Fixed, "$PANEL"},
    {PanelLine::Fixed, "THICKNESS 0.000"},
    {PanelLine::Fixed, "LINE 10.000 20.000 10.000 230.000"},
    {PanelLine::Fixed, "LINE 10.000 230.000 230.000 230.000"},
    {PanelLine::Fixed, "LINE 230.000 230.000 230.000 20.000"},
    {PanelLine::Fixed, "LINE 230.000 20.000 10.000 20.000"},
    {PanelLine::Fixed, "$ENDPANEL"},
    {PanelLine::Fixed, "$MECH"},
    {PanelLine::Fixed, "FHOLE 20.000 25.000 4.0"},
    {PanelLine::Fixed, "FHOLE 210.000 25.000 4.0"},
    {PanelLine::Fixed, "FIDUCIAL PanelFid0"},
    {PanelLine::Fixed, "PLACE 20.000 30.000"},
    {PanelLine::Fixed, "LAYER TOP"},
    {PanelLine::Fixed, "FIDUCIAL PanelFid1"},
    {PanelLine::Fixed, "PLACE 220.000 220.000"},
    {PanelLine::Fixed, "LAYER TOP"},
    {PanelLine::Fixed, "$ENDMECH"},
};

}  // namespace

void WriteGenCADHeader(OutputFile& out, const char* format, const std::string& drawing, const std::string& revision) {
  out.Write("$HEADER\n");
  out.Write(format);
  out.Write("\nUSER        Quorvantel\nDRAWING     " + drawing + "\nREVISION    " + revision +
            "\nUNITS       MM\nORIGIN      0 0\nINTERTRACK  0\n$ENDHEADER\n");
}

void WriteGenCADPanelFile(OutputFile& out, const std::string& panel_name, const std::string& revision) {
  WriteGenCADHeader(out, "GENPANEL    1.3", panel_name + ".PNL", revision);
  WriteTemplate(out, kPanelLines, [&](PanelLine, const char* text) {
    out.Write(text + panel_name + ".CAD\n");
  });
}
