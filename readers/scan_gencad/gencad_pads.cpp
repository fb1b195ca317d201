// The $PADS and $PADSTACKS sections: the library pads, under their pad
// names, and the pad stacks that name them. Pins of the shapes are joined
// to both after the whole file is read.
#include <algorithm>
#include <cmath>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_gencad/gencad_handlers.h"

namespace gencad {
namespace {

void ReportPadsError(const GenCADRead& read, OutputFile& trace, const char* section, const std::string& line) {
  const std::string message = Format("Error in %s Line %i Unexpected input %s", section, read.LineNumber, line.c_str());
  LogBoardText(message);
  TraceLine(trace, message);
}

struct Box {
  float min_x, min_y, max_x, max_y;
  void Add(float x, float y) {
    min_x = std::min(min_x, x), min_y = std::min(min_y, y);
    max_x = std::max(max_x, x), max_y = std::max(max_y, y);
  }
};

// The box of an arc drawn counter-clockwise from its start to its end
// point (the same point twice is a whole circle): both ends and every
// quarter point of the circle that the arc passes.
Box ArcBox(float x1, float y1, float x2, float y2, float xc, float yc) {
  Box box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  const double radius = std::hypot(static_cast<double>(x1) - xc, static_cast<double>(y1) - yc);
  const double start = DirectionOf(x1 - xc, y1 - yc);
  double sweep = DirectionOf(x2 - xc, y2 - yc) - start;
  if (sweep <= 0) sweep += 360;
  for (int quarter = 0; quarter < 4; ++quarter) {
    double from_start = quarter * 90.0 - start;
    if (from_start < 0) from_start += 360;
    if (from_start > sweep) continue;
    float x = xc, y = yc;
    float dx = static_cast<float>(radius), dy = 0;
    RotateCounterClockwise(dx, dy, quarter * 90.0);
    box.Add(x + dx, y + dy);
  }
  return box;
}

// A pad drawn as an outline ("LINE" and "ARC" lines, as polygon pads are
// written) is one library pad as large as its outline.
void WidenOutlinePad(GenCADRead& read, const Box& box) {
  if (!read.OutlinePadOpen) {
    AppendGenCADPad(read, read.CurrentLayer, box.min_x, box.min_y, 0, 0);
    read.OutlinePadOpen = true;
    // Its size grows with every outline line, so the stand-in size of a
    // pad without one does not apply.
    read.PackagePadList.back().SizeX = box.max_x - box.min_x;
    read.PackagePadList.back().SizeY = box.max_y - box.min_y;
    return;
  }
  T_Pad& pad = read.PackagePadList.back();
  Box grown{pad.X, pad.Y, pad.X + pad.SizeX, pad.Y + pad.SizeY};
  grown.Add(box.min_x, box.min_y);
  grown.Add(box.max_x, box.max_y);
  pad.X = grown.min_x, pad.Y = grown.min_y;
  pad.SizeX = grown.max_x - grown.min_x, pad.SizeY = grown.max_y - grown.min_y;
}

void ReadPadHeader(GenCADRead& read, std::string rest) {
  read.CurrentPadCode = NextName(rest);
  const std::string shape = SplitFirstWord(rest);
  const float drill = LengthToMm(read, SplitFirstWord(rest));
  read.OutlinePadOpen = false;
  if (shape == "OCTAGON") {
    read.CurrentLayer = "MUL", read.CurrentPadShape = "OCTAGONAL";
  } else if (shape == "ROUND") {
    read.CurrentLayer = "MUL", read.CurrentPadShape = "ROUND";
  } else if (shape == "RECTANGULAR") {
    read.CurrentLayer = "TOP", read.CurrentPadShape = "RECTANGLE";
  } else {
    read.CurrentLayer = "DIRO", read.CurrentPadShape = "RECTANGLE";
  }
  // A drill of 0 or less is an undrilled pad: writers put 0 there, and the
  // -1 of the format's own examples must not become a 25.4 mm hole in INCH.
  read.CurrentThroughHole = drill > 0;
  read.CurrentPadDrill = drill > 0 ? drill : 0;
  read.PadDrill[read.CurrentPadCode] = read.CurrentPadDrill;
  if (!read.CurrentThroughHole) return;
  LogBoardText(Format("HOLE %s %s %0.3f", read.CurrentPadCode.c_str(), shape.c_str(), drill));
  const float size = drill * 0.5f;
  AppendGenCADPad(read, "HOLE", -size / 2, -size / 2, size, size);
}

// Tests 1 to 5 each on their own, as the pad lines of a stack name its
// sides one after the other: a top and a bottom pad make it a multilayer
// stack. A layer the rules do not know (INNER1) leaves the stack's layer.
void ApplyStackLayer(GenCADRead& read, T_PadStack* stack, const std::string& pad, const std::string& layer) {
  const bool top = layer.find("TOP") != std::string::npos;
  const bool bottom = layer.find("BOT") != std::string::npos;
  bool named = false;
  if (top) read.CurrentStackLayer = "TOP", read.TopSeen = true, named = true;
  if (bottom) read.CurrentStackLayer = "BOTTOM", read.BottomSeen = true, named = true;
  if (top && read.BottomSeen) read.CurrentStackLayer = "MUL", named = true;
  if (bottom && read.TopSeen) read.CurrentStackLayer = "MUL", named = true;
  if (layer.find("ALL") != std::string::npos) read.CurrentStackLayer = "MUL", named = true;
  if (!stack) return;
  // A stack on inner layers only still names its pad.
  if (named || stack->PadName.empty()) stack->PadName = pad;
  stack->Layer = read.CurrentStackLayer;
}

}  // namespace

void AppendGenCADPad(GenCADRead& read, const std::string& layer, float x, float y, float size_x, float size_y) {
  T_Pad& pad = read.PackagePadList.emplace_back();
  pad.is_top = layer == "TOP";
  pad.Layer = layer;
  pad.LibraryRef = read.CurrentPadCode;
  pad.Name = read.CurrentPadCode;
  pad.X = x, pad.Y = y;
  pad.SizeX = size_x == 0 ? 5.0f : size_x;
  pad.SizeY = size_y == 0 ? 5.0f : size_y;
  pad.Shape = read.CurrentPadShape;
  pad.Holesize = read.CurrentPadDrill;
  pad.is_throughhole = read.CurrentThroughHole;
  pad.ComponentIndex = 1;
  read.PadByName[read.CurrentPadCode] = read.PackagePadList.size() - 1;
}

void ReadGenCADPadsLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  float v[6];
  auto take_lengths = [&](int count) {
    for (int i = 0; i < count; ++i) v[i] = LengthToMm(read, SplitFirstWord(rest));
  };
  if (word == "$PADS") {
    TraceLine(trace, line);
  } else if (word == "PAD") {
    ReadPadHeader(read, rest);
  } else if (word == "RECTANGLE") {
    take_lengths(4);
    TraceLine(trace, Format("PAD %f %f %f %f", v[0], v[1], v[2], v[3]));
    read.CurrentPadShape = "RECTANGLE";
    AppendGenCADPad(read, "TOP", v[0], v[1], v[2], v[3]);
  } else if (word == "CIRCLE") {
    // The third number is the radius: a 1.2 mm round pad is written with 0.6.
    take_lengths(3);
    read.CurrentPadShape = "ROUND";
    AppendGenCADPad(read, "MUL", v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]);
  } else if (word == "LINE") {
    take_lengths(4);
    Box box{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
    WidenOutlinePad(read, box);
  } else if (word == "ARC") {
    take_lengths(6);
    TraceLine(trace, Format("ARC %f %f %f %f", v[0], v[1], v[2], v[3]));
    const float start = SegmentAngle(v[2], v[3], v[4], v[5]);
    const float end = SegmentAngle(v[0], v[1], v[4], v[5]);
    const float radius = static_cast<float>(std::hypot(static_cast<double>(v[0]) - v[4], static_cast<double>(v[1]) - v[5]));
    LogLine(Format("ARC %0.3f %0.3f %0.3f", start, end, radius));
    WidenOutlinePad(read, ArcBox(v[0], v[1], v[2], v[3], v[4], v[5]));
  } else {
    ReportPadsError(read, trace, "$PAD", line);
  }
}

void ReadGenCADPadStacksLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  if (word == "$PADSTACK") {
    TraceLine(trace, line);
  } else if (word == "PADSTACK") {
    const std::string name = NextName(rest);
    const float drill = LengthToMm(read, SplitFirstWord(rest));
    const std::string text = Format("PADSTACK %s %0.3f", name.c_str(), drill);
    LogBoardText(text);
    TraceLine(trace, text);
    T_PadStack& stack = read.PadStackList.emplace_back();
    stack.Name = name;
    stack.is_throughhole = drill > 0;
    stack.Holesize = drill > 0 ? drill : 0;
    read.PadStackByName[name] = read.PadStackList.size() - 1;
    read.TopSeen = read.BottomSeen = false;
    read.CurrentStackLayer.clear();
  } else if (word == "PAD") {
    const std::string pad = NextName(rest);
    const std::string layer = SplitFirstWord(rest);
    const float rotation = TextToFloat(SplitFirstWord(rest));
    const float mirror = TextToFloat(SplitFirstWord(rest));
    ApplyStackLayer(read, read.PadStackList.empty() ? nullptr : &read.PadStackList.back(), pad, layer);
    const std::string text = Format("PAD %s %s %0.3f %0.3f", pad.c_str(), layer.c_str(), rotation, mirror);
    LogBoardText(text);
    TraceLine(trace, text);
  } else {
    ReportPadsError(read, trace, "$PADSTACKS", line);
  }
}

}  // namespace gencad
