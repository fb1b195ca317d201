// The $COMPONENTS and $DEVICES sections. A component is a block of lines
// opened by its COMPONENT line; it is appended when the next block begins,
// when its section ends or when the file ends. Devices are kept by name and
// give the components their comments after the file.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_gencad/gencad_handlers.h"

namespace gencad {
namespace {

void ReportError(const GenCADRead& read, OutputFile& trace, const char* section, const std::string& line) {
  TraceLine(trace, line);
  LogBoardText(Format("Error in %s Line %i Unexpected input %s", section, read.LineNumber, line.c_str()));
}

// LAYER BOTTOM is the bottom whatever the SHAPE line says: writers put
// "MIRRORX FLIP" on every bottom part. LAYER TOP with FLIP is the bottom
// too. A block without LAYER stands on the top, the format's default.
std::string ComponentLayer(const ComponentBlock& block) {
  const std::string layer = block.layer.empty() ? "TOP" : block.layer;
  if (block.flip && layer == "TOP") return "BOTTOM";
  return layer;
}

}  // namespace

void AppendGenCADComponent(GenCADRead& read) {
  const ComponentBlock& block = read.CurrentBlock;
  T_Component& c = ComponentList.emplace_back();
  c.ID = 1;
  c.Designator = block.designator;
  c.Pattern = block.shape;
  c.PackageRef = block.shape;
  c.MidX = c.RefX = c.MinX = c.MaxX = c.PadX = block.x;
  c.MidY = c.RefY = c.MinY = c.MaxY = c.PadY = block.y;
  c.Rotation = block.rotation;
  c.PadSizeX = c.PadSizeY = 2.0f;
  c.PadArea = 100.0f;
  c.BigPad = false;
  c.Layer = ComponentLayer(block);
  c.is_top = c.Layer == "TOP";
  read.Blocks.push_back(PlacedBlock{&c, block});
  read.BlockOpen = false;
}

void ReadGenCADComponentsLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  ComponentBlock& block = read.CurrentBlock;
  if (word == "COMPONENT") {
    if (read.BlockOpen) AppendGenCADComponent(read);
    // Every block starts empty: one without PLACE or ROTATION does not take
    // the values of the block before it.
    block = ComponentBlock{};
    block.designator = NextName(rest);
    read.BlockOpen = true;
  } else if (word == "DEVICE") {
    block.device = NextName(rest);
  } else if (word == "PLACE") {
    block.x = LengthToMm(read, SplitFirstWord(rest));
    block.y = LengthToMm(read, SplitFirstWord(rest));
    TraceLine(trace, Format("PLACE %i %i", WholeNumber(block.x), WholeNumber(block.y)));
  } else if (word == "LAYER") {
    block.layer = SplitFirstWord(rest);
  } else if (word == "ROTATION") {
    block.rotation = DegreesInTurn(TextToFloat(SplitFirstWord(rest)));
  } else if (word == "ATTRIBUTE" || word == "ARTWORK" || word == "SHEET" || word == "TEXT") {
    TraceLine(trace, line);
  } else if (word == "SHAPE") {
    block.shape = NextName(rest);
    const std::string mirror = SplitFirstWord(rest);
    block.mirror_x = mirror == "MIRRORX";
    block.mirror_y = mirror == "MIRRORY";
    block.flip = SplitFirstWord(rest) == "FLIP";
  } else {
    ReportError(read, trace, "COMPONENT", line);
  }
}

void ReadGenCADDevicesLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  if (word == "DEVICE") {
    read.CurrentDeviceName = NextName(rest);
    read.Devices[read.CurrentDeviceName];
    return;
  }
  Device& device = read.Devices[read.CurrentDeviceName];
  if (word == "PART") {
    device.part = RestAsText(rest);
  } else if (word == "PACKAGE") {
    device.package = NextName(rest);
  } else if (word == "DESC") {
    if (device.package.empty()) device.package = NextName(rest);
  } else if (word == "VALUE") {
    // The whole value: "10k 5%" is one value.
    device.value = RestAsText(rest);
  } else if (word == "LAYER" || word == "STYLE" || word == "VOLTS") {
    // Nothing of them is kept.
  } else if (word == "PINCOUNT" || word == "PINDESC" || word == "PINDESCR" || word == "PINFUNCT" || word == "TYPE" ||
             word == "TOL" || word == "NTOL" || word == "PTOL" || word == "ATTRIBUTE") {
    TraceLine(trace, line);
  } else {
    ReportError(read, trace, "DEVICE", line);
  }
}

}  // namespace gencad
