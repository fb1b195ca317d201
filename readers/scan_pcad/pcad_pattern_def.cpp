// Pattern definitions (patternDefExtended): the library footprints. Their
// pads, lines and arcs are kept in the definition's own coordinates, with
// the extents of its pads; the assembly copies them onto every placed
// pattern of that definition.
#include <array>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_pcad/pcad_read.h"

namespace pcad {

namespace {
// Copper pours, vias and polygons of a definition: nothing to place.
constexpr std::array<std::string_view, 18> kPassedOverParts = {
    "via",          "copperPour95", "pourType",       "netNameRef",      "width",
    "pourSpacing",  "pourBackoff",  "useDesignRules", "pourSmoothness",  "thermalType",
    "thermalWidth", "thermalSpokes", "islandRemoval", "viaThermalType",  "viaThermalWidth",
    "viaThermalSpokes", "polyKeepOut", "pcbPoly"};

// Items read over without a word: names, texts, pick and glue points, and
// polygons with their points.
constexpr std::array<std::string_view, 10> kPassedOverWords = {
    "patternGraphicsNameRef", "patternGraphicsNameDef", "patternGraphicsDef", "attr", "text", "triplePointArc",
    "pickpoint",              "gluepoint",              "poly",               "pt"};

bool IsPassedOver(const std::string& word) {
  for (std::string_view part : kPassedOverParts)
    if (Contains(word, part)) return true;
  for (std::string_view passed : kPassedOverWords)
    if (word == passed) return true;
  return false;
}

std::string LayerOfSection(const std::string& number) {
  if (number == "3") return "KEEPOUT";
  if (number == "6" || number == "10") return "TOPOVERLAY";
  if (number == "7" || number == "11") return "BOTTOMOVERLAY";
  return "DIRO";  // copper (1, 2) and every other layer
}

void OpenDefinition(PcadRead& read, const std::string& name) {
  Definition definition;
  definition.Part.PackageName = name;
  definition.Pattern = name;  // until its "originalName" line
  read.Definitions.push_back(std::move(definition));
  read.Open = static_cast<int>(read.Definitions.size()) - 1;
  read.PatternLayer.clear();
}

void AddArc(PcadRead& read, Definition& definition, const std::vector<std::string>& words) {
  T_Arc arc = PcadArc(words, read.LengthUnit);
  arc.Pattern = definition.Pattern;
  arc.Layer = read.PatternLayer;
  definition.Arcs.push_back(arc);
}

void AddLine(PcadRead& read, Definition& definition, const std::vector<std::string>& words) {
  T_Track track = PcadLine(words, read.LengthUnit);
  track.Pattern = definition.Pattern;
  track.Layer = read.PatternLayer;
  definition.Tracks.push_back(track);
}

void WidenPadExtents(Definition& definition, float x, float y) {
  T_Part& part = definition.Part;
  if (!definition.HasPads) {
    part.MinX = part.MaxX = x;
    part.MinY = part.MaxY = y;
    definition.HasPads = true;
    return;
  }
  if (x < part.MinX) part.MinX = x;
  if (x > part.MaxX) part.MaxX = x;
  if (y < part.MinY) part.MinY = y;
  if (y > part.MaxY) part.MaxY = y;
}

// "(pad (padNum 1) (padStyleRef "P1") (pt -1mm 0) (rotation 90.0) ...)".
// Size, shape and drill come from the style in the assembly; until then
// the pad holds placeholders, and a pad that names no style keeps them.
// The style is the pad's own: nothing of the pad before it carries over,
// so a long style name is never logged and copied into the pads after it.
void AddPad(PcadRead& read, Definition& definition, const std::vector<std::string>& words) {
  T_Pad pad;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "padNum") {
      pad.Name = WordAt(words, ++i);
    } else if (word == "padStyleRef") {
      pad.LibraryRef = WordAt(words, ++i);
    } else if (word == "pt") {
      pad.X = LengthToMmPcad(WordAt(words, i + 1), read.LengthUnit);
      pad.Y = LengthToMmPcad(WordAt(words, i + 2), read.LengthUnit);
      i += 2;
    } else if (word == "rotation") {
      // The pad's own turn; the assembly swaps its size at right angles.
      pad.Rotation = TextToFloat(WordAt(words, ++i));
    }
  }
  LogBoardText(Format("PatternDef  %s  %s %5.2f %5.2f", pad.Name.c_str(), pad.LibraryRef.c_str(), pad.X, pad.Y));
  pad.SizeX = pad.SizeY = 2.0f;
  pad.Holesize = 0.1f;
  pad.Shape = "RECTANGLE";
  pad.Layer = read.PatternLayer;
  pad.Pattern = definition.Pattern;
  pad.is_top = false;
  pad.is_throughhole = false;
  WidenPadExtents(definition, pad.X, pad.Y);
  definition.Pads.push_back(pad);
}
}  // namespace

void ReadPcadPatternDef(PcadRead& read, const std::string& line) {
  const std::vector<std::string> words = PcadWords(line, read.Escapes);
  if (words.empty()) return;
  const std::string& word = words[0];
  if (Contains(word, "patternDefExtended")) {
    OpenDefinition(read, WordAt(words, 1));
    return;
  }
  if (IsPassedOver(word)) return;
  if (word == "originalName" || word == "multiLayer" || word == "layerContents" || word == "arc" ||
      word == "line" || word == "pad") {
    // The graphics of a placed pattern come here too; they belong to no
    // definition.
    if (read.Open < 0) return;
    Definition& definition = read.Definitions[static_cast<size_t>(read.Open)];
    if (word == "originalName") {
      definition.Pattern = WordAt(words, 1);
    } else if (word == "multiLayer") {
      read.PatternLayer = "MUL";
    } else if (word == "layerContents") {
      read.PatternLayer = LayerOfSection(WordAt(words, 2));
    } else if (word == "arc") {
      AddArc(read, definition, words);
    } else if (word == "line") {
      AddLine(read, definition, words);
    } else {
      AddPad(read, definition, words);
    }
    return;
  }
  LogBoardText(Format("Error in PatternDef Pad Line %i Unexpected input %s", read.Lines.LineNumber(), line.c_str()));
}

}  // namespace pcad
