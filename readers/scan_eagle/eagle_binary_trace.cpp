/*
 * Writes two text traces of a binary board read: the tst trace, whose lines take the form of
 * Eagle's XML tags (header, layers, wires, packages, pads, elements, signals, contacts), and the
 * pig listing of packages, components and pads. Each function turns one record, or a finished
 * list, into lines through TraceLine, reading record fields with EagleRecord's accessors, which
 * convert lengths to mm. The header opens the layers tag that the layer lines fill, and signal
 * lines close the one before them. The pig functions read the global ComponentList and
 * PackagePadList, so they run after the elements, and for pads after placement.
 */
#include "readers/scan_eagle/eagle_binary_trace.h"

#include <unordered_map>

#include "model/c_format.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "model/text_file.h"
#include "model/text_helpers.h"

namespace {

// The record accessors return float; the %f fields are given doubles.
double D(float value) { return static_cast<double>(value); }

// Bytes 2, 11, 12 and 17 as two-digit hex: the labels "3,12,13,18" that precede it count the same
// bytes from 1.
std::string Hex4(const EagleRecord& record) {
  return Format("%02X %02X %02X %02X", record.Byte(2), record.Byte(11), record.Byte(12), record.Byte(17));
}

// Each text carries its own surrounding spaces, since the pad line sets it directly between
// attributes; any other code, such as 3, adds no shape attribute at all.
const char* PadShapeText(int code) {
  switch (code) {
    case 0: return " shape=\"square\" ";
    case 1: return " shape=\"rectangle\" ";
    case 2: return " shape=\"octagon\" ";
    case 4: return " shape=\"long\" ";
    default: return "";
  }
}

}  // namespace

void TraceEagleHeader(OutputFile& tst) {
  static const char* const kHeader[] = {
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
      "<!DOCTYPE eagle SYSTEM \"eagle.dtd\">",
      "<eagle version=\"6.1\">",
      "<drawing>",
      "<settings>",
      "<setting alwaysvectorfont=\"no\"/>",
      "<setting verticaltext=\"up\"/>",
      "</settings>",
      "<grid distance=\"12.5\" unitdist=\"mil\" unit=\"mil\" style=\"lines\" multiple=\"1\" display=\"no\" "
      "altdistance=\"12.5\" altunitdist=\"mil\" altunit=\"mil\"/>",
      "<layers>",
  };
  for (const char* line : kHeader) TraceLine(tst, line);
}

// Byte 2 holds flags: bit 0 set writes visible="no", bit 4 set active="yes"; for example 0x11
// gives visible="no" active="yes".
void TraceEagleLayer(OutputFile& tst, const EagleRecord& record, const std::string& name) {
  const int flags = record.Byte(2);
  TraceLine(tst, Format("<layer number=\"%i\" name=\"%s\" color=\"%i\" fill=\"%i\" visible=\"%s\" active=\"%s\"/>",
                        record.Byte(3), name.c_str(), record.Byte(6), record.Byte(5), (flags & 0x01) ? "no" : "yes",
                        (flags & 0x10) ? "yes" : "no"));
}

// Coordinates are in 0.1 micrometre, so 254000 reads as 25.4 mm; the width is stored halved, so
// 1270 at byte 20 reads as 0.254 mm.
void TraceEagleWire(OutputFile& tst, const EagleRecord& record) {
  TraceLine(tst, Format("<wire x1=\"%6.3f\" y1=\"%6.3f\" x2=\"%6.3f\" y2=\"%6.3f\" width=\"%6.4f\" layer=\"%i\"/>",
                        D(record.Mm(4)), D(record.Mm(8)), D(record.Mm(12)), D(record.Mm(16)),
                        D(record.HalfWidthMm(20)), record.Byte(3)));
}

// Radius and width are read at full scale, unlike the halved width of a wire.
void TraceEagleCircle(OutputFile& tst, const EagleRecord& record) {
  TraceLine(tst, Format("<circle x1=\"%6.3f\" y1=\"%6.3f\" radius=\"%6.3f\" width=\"%6.3f\" layer=\"%i\"/>",
                        D(record.Mm(4)), D(record.Mm(8)), D(record.Mm(12)), D(record.Mm(16)), record.Byte(3)));
}

void TraceEagleRectangle(OutputFile& tst, const EagleRecord& record) {
  TraceLine(tst, Format("<rectangle x1=\"%6.3f\" y1=\"%6.3f\" x2=\"%6.3f\" y2=\"%6.3f\" layer=\"%i\"/>",
                        D(record.Mm(4)), D(record.Mm(8)), D(record.Mm(12)), D(record.Mm(16)), record.Byte(3)));
}

// The curve value is the four bytes from 20 as a signed number, the same bytes that give the
// width.
void TraceEagleArc(OutputFile& tst, const EagleRecord& record) {
  TraceLine(tst, Format("<wire x1=\"%6.3f\" y1=\"%6.3f\" x2=\"%6.3f\" y2=\"%6.3f\" width=\"%6.4f\" layer=\"%i\" "
                        "curve=\"%3i\"/>diro",
                        D(record.Mm(4)), D(record.Mm(8)), D(record.Mm(12)), D(record.Mm(16)),
                        D(record.HalfWidthMm(20)), record.Byte(3), record.I32(20)));
}

void TraceEagleLibrary(OutputFile& tst, const std::string& name) {
  TraceLine(tst, Format("<library name= \"%s\">", name.c_str()));
  TraceLine(tst, "<packages>");
}

void TraceEaglePackage(OutputFile& tst, const EagleRecord& record, const std::string& name) {
  TraceLine(tst, Format("<package name= \"%s\">", name.c_str()));
  TraceLine(tst, "Bit tests 3,12,13,18 = " + Hex4(record));
}

// Drill and diameter are 16-bit halved values: 2000 reads as 0.4 mm. The raw shape byte is also
// written in hex after the tag, so codes without a shape name still show.
void TraceEaglePad(OutputFile& tst, const EagleRecord& record, const std::string& name) {
  const int shape = record.Byte(2);
  TraceLine(tst, Format("<pad name=\"%s\" x=\"%6.3f\" y=\"%6.3f\" drill=\"%6.4f\" diameter=\"%6.4f\"%srot=\"R90\"/> %02X",
                        name.c_str(), D(record.Mm(4)), D(record.Mm(8)), D(record.HalfSizeMm(12)),
                        D(record.HalfSizeMm(14)), PadShapeText(shape), shape));
}

// The smd sides come from the same halved 16-bit fields as a pad's drill and diameter.
void TraceEagleSmd(OutputFile& tst, const EagleRecord& record, const std::string& name) {
  TraceLine(tst, Format("<smd name=\"%s\" x=\"%6.3f\" y=\"%6.3f\" dx=\"%6.4f\" dy=\"%6.4f\" layer=\"%i\"/>",
                        name.c_str(), D(record.Mm(4)), D(record.Mm(8)), D(record.HalfSizeMm(12)),
                        D(record.HalfSizeMm(14)), record.Byte(3)));
}

void TraceEagleText(OutputFile& tst, const EagleRecord& record, const std::string& text) {
  TraceLine(tst, Format("<text x=\"%6.3f\" y=\"%6.3f\" size=\"1.27\" layer=\"%i\">&gt;%s</text> ", D(record.Mm(4)),
                        D(record.Mm(8)), record.Byte(3), text.c_str()));
}

void TraceEagleHole(OutputFile& tst) { TraceLine(tst, "</p 28>"); }

// One line per package, a blank line, then one line per library; LongName is written as 1 or 0.
void TraceEaglePackageLists(OutputFile& tst, const std::vector<T_E_Package>& packages,
                            const std::vector<T_E_Library>& libraries) {
  for (const T_E_Package& p : packages)
    TraceLine(tst, Format("<package = \"%s\" library = \"%s\"  PID=%i LID =%i ID =%i %i %i", p.PackageName.c_str(),
                          p.LibraryName.c_str(), p.IndexInLibrary, p.LibraryNumber, p.PackageID, p.NameOffset,
                          p.LongName ? 1 : 0));
  TraceLine(tst, "");
  for (const T_E_Library& l : libraries)
    TraceLine(tst, Format("<lib package = \"%s\" library = \"%s\"  LID =%i", l.PackageName.c_str(),
                          l.LibraryName.c_str(), l.LibraryNumber));
}

// Each call ends the element that TraceEagleElement opened, with or without a value record.
void TraceEagleSmashedTexts(OutputFile& tst, const EagleRecord& name, const EagleRecord* value) {
  if (!value) {
    // Without a second record only a VALUE attribute is written, placed at the first record's
    // position.
    TraceLine(tst, Format("<attribute name=\"VALUE\" x=\"%6.4f\" y=\"%6.4f\" size=\"1.27\" layer=\"%i\"/>",
                          D(name.Mm(4)), D(name.Mm(8)), name.Byte(3)));
    TraceLine(tst, "</element>");
    return;
  }
  const char* attribute =
      "<attribute name=\"%s\" x=\"%6.4f\" y=\"%6.4f\" size=\"1.27\" layer=\"%i\" ratio=\"10\" rot=\"MR180\"/>";
  // The NAME line takes the second record's position and layer, and the VALUE line below takes the
  // first's.
  TraceLine(tst, Format(attribute, "NAME", D(value->Mm(4)), D(value->Mm(8)), value->Byte(3)));
  TraceLine(tst, Format(attribute, "VALUE", D(name.Mm(4)), D(name.Mm(8)), name.Byte(3)));
  TraceLine(tst, "</element>");
}

void TraceEagleElementBits(OutputFile& tst, const EagleRecord& element) {
  TraceLine(tst, "Bit tests 3,12,13,18 = " + Hex4(element));
}

// The rotation is cut to a whole number and written left-aligned in three places after "MR",
// whatever the mirror flag.
void TraceEagleElement(OutputFile& tst, const T_Component& c, const std::string& library, const std::string& package) {
  TraceLine(tst, FastFormat("<element name=\"%s\" library=\"%s\" package=\"%s\" value=\"%s\" x=\"%6.3f\" "
                            "y=\"%6.3f\" smashed=\"yes\" rot=\"MR%-3i\">",
                            c.Designator.c_str(), library.c_str(), package.c_str(), c.Comment.c_str(), D(c.MidX),
                            D(c.MidY), static_cast<int>(c.Rotation)));
}

// The closing tag comes first so that each signal ends the one before it; on the first signal it
// closes nothing that was opened.
void TraceEagleSignal(OutputFile& tst, const std::string& name) {
  TraceLine(tst, "</signal>");
  TraceLine(tst, Format("<signal name=\"%s\">", name.c_str()));
}

void TraceEagleContact(OutputFile& tst, const std::string& element, int pad) {
  TraceLine(tst, FastFormat("<contactref element=\"%s\" pad=\"%i\"/> ", element.c_str(), pad));
}

void TraceEaglePolygon(OutputFile& tst, const EagleRecord& record) {
  TraceLine(tst, Format("<polygon width=\"%6.4f\" layer=\"16\" isolate=\"0.508\" thermals=\"no\">", D(record.Mm(4))));
}

// Only these three record types write a line; any other returns without writing. The text is bytes
// 18 to 23, up to the first NUL.
void TraceEagleLastRecord(OutputFile& tst, const EagleRecord& record) {
  const char* kind = nullptr;
  switch (record.Type()) {
    case kEaglePartFromLibrary: kind = " part_from_library"; break;
    case kEaglePartPosition: kind = " part_position"; break;
    case kEagleSchematic: kind = " schematic"; break;
    default: return;
  }
  TraceLine(tst, Format("%02X %s ", record.Type(), record.Text(18, 6).c_str()) + kind);
}

void TraceEagleIdentity(OutputFile& tst, const EagleRecord& record) {
  TraceLine(tst, Format("<ID=\"%02X\"/>", record.Type()));
}

void TracePigPackages(OutputFile& pig, const std::vector<T_E_Package>& packages) {
  TraceLine(pig, "");
  for (const T_E_Package& p : packages)
    TraceLine(pig, Format("<package = \"%s\" library = \"%s\"  PID=%i LID =%i offset = %i ID = %i",
                          p.PackageName.c_str(), p.LibraryName.c_str(), p.IndexInLibrary, p.LibraryNumber,
                          p.NameOffset, p.PackageID));
  TraceLine(pig, "");
}

// Components are listed twice: first plainly, then after the package names with their
// PackageNumber as UID, the rotation right-aligned this time.
void TracePigBoard(OutputFile& pig, const std::vector<T_E_Package>& packages) {
  for (const T_Component& c : ComponentList)
    TraceLine(pig, FastFormat("<component=\"%s\"  package=\"%s\" value=\"%s\" x=\"%6.3f\" y=\"%6.3f\" "
                              "smashed=\"yes\" rot=\"MR%-3i\">",
                              c.Designator.c_str(), c.Pattern.c_str(), c.Comment.c_str(), D(c.MidX), D(c.MidY),
                              static_cast<int>(c.Rotation)));
  TraceLine(pig, "");
  for (const T_E_Package& p : packages)
    TraceLine(pig, Format("<package = \"%s PID=%i ", p.PackageName.c_str(), p.PackageID));
  TraceLine(pig, "");
  for (const T_Component& c : ComponentList)
    TraceLine(pig, FastFormat("<component=\"%s\"  package=\"%s\" value=\"%s\" x=\"%6.3f\" y=\"%6.3f\" "
                              "smashed=\"yes\" rot=\"MR%3i\"> UID=%i",
                              c.Designator.c_str(), c.Pattern.c_str(), c.Comment.c_str(), D(c.MidX), D(c.MidY),
                              static_cast<int>(c.Rotation), c.PackageNumber));
  TraceLine(pig, "Space");
  TraceLine(pig, "Space");
}

void TracePigPads(OutputFile& pig, size_t parts) {
  // A package's pads read the same in every part that places it: each
  // pad's text is made once, and a part's lines add its own names.
  KeyedTextMap<std::vector<std::string>> pads_by_package;
  // Pads are grouped by LibraryRef, the key a component holds as PackageRef; each pad text ends
  // with "UID=" so a part only appends its number.
  for (const T_Pad& p : PackagePadList)
    pads_by_package[p.LibraryRef].push_back(FastFormat("%s\" x=\"%6.3f\" y=\"%6.3f\" smashed=\"yes\" "
                                                       "rot=\"MR%-3i\"> UID=",
                                                       p.Name.c_str(), D(p.X), D(p.Y), static_cast<int>(p.Rotation)));
  // One buffer is reused for every line so that thousands of pad lines do not each allocate anew.
  std::string line;
  for (const T_Component& c : ComponentList) {
    // Only the first `parts` components are listed, those that took their geometry; with parts 0
    // only the closing blank line is written.
    if (parts-- == 0) break;
    auto pads = pads_by_package.find(c.PackageRef);
    // A part whose package placed no pads writes no lines.
    if (pads == pads_by_package.end()) continue;
    const std::string part = FastFormat("<component=\"%s\" package=\"%s\" value=\"%s\" pad =\"",
                                        c.Designator.c_str(), c.Pattern.c_str(), c.Comment.c_str());
    const std::string uid = std::to_string(c.PackageNumber);
    for (const std::string& pad : pads->second) {
      line.assign(part).append(pad).append(uid);
      TraceLine(pig, line);
    }
  }
  TraceLine(pig, "");
}
