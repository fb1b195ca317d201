// What one GenCAD read keeps while it goes through the file: where it
// stands, the length unit, the library of pads, pad stacks, shapes and
// devices, and the component blocks read so far. A read starts from a fresh
// GenCADRead, so nothing of an earlier file reaches the next one.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/records.h"
#include "readers/finite_numbers.h"  // OutlineExtent

class OutputFile;

namespace gencad {

// Section states.
enum SectionState {
  kStateOutside = 0,
  kStatePads = 106,
  kStateTracks = 111,
  kStateComponents = 120,
  kStateShapes = 129,
  kStateHeader = 130,
  kStatePadStacks = 131,
  kStateLayers = 132,
  kStateArtworks = 133,
  kStateBoard = 134,
  kStateSignals = 135,
  kStateRoutes = 136,
  kStateDevices = 137,
  kStateMech = 138,
};

// Unit codes of the UNITS line (the codes GenCADUnitsToMm takes).
enum UnitCode { kThou = 0, kMillimetre = 1, kInch = 2, kHundredthMm = 3, kTenThousandthInch = 4 };

// A footprint of $SHAPES in its own frame (Y up, as the board).
struct Shape {
  enum class Insert { Unknown, ThroughHole, SurfaceMount };
  Insert insert = Insert::Unknown;
  std::vector<T_Track> lines;
  std::vector<T_Arc> arcs;
  std::vector<size_t> pins;  // indexes into GenCADRead::PinList
  size_t pin_name_items = 0;  // each placed pin holds a copy of its name
};

struct Device {
  std::string value;
  std::string part;
  std::string package;
};

// One COMPONENT block as read; it becomes a T_Component when the next block
// begins, when its section ends or when the file ends.
struct ComponentBlock {
  std::string designator;
  std::string device;
  std::string shape;
  std::string layer;
  float x = 0, y = 0;
  float rotation = 0;
  bool mirror_x = false;  // the shape's Y is negated
  bool mirror_y = false;  // the shape's X is negated
  bool flip = false;
};

// A component appended to ComponentList, with what placing its shape needs.
struct PlacedBlock {
  T_Component* component;  // in ComponentList, not owning
  ComponentBlock block;
};

struct GenCADRead {
  int ReaderState = kStateOutside;
  int LineNumber = 0;
  // Every read starts in thousandths of an inch, the format's default.
  int LengthUnit = kThou;
  // Set by "UNITS USER n", "USERM n" and "USERMM n": millimetres per file
  // unit; 0 while a named unit is in force.
  long double UserUnitMm = 0;
  // "$ENDHEADER" was read: the header state stays open for the lines after
  // it, but a file that ends there has not ended inside its header.
  bool HeaderEnded = false;

  // $PADS: library pads under their pad names, the pad being defined and
  // its drill.
  std::vector<T_Pad> PackagePadList;
  std::map<std::string, size_t> PadByName;  // the last pad defined under a name
  std::map<std::string, float> PadDrill;
  std::string CurrentPadCode;
  std::string CurrentPadShape;
  std::string CurrentLayer;
  float CurrentPadDrill = 0;
  bool CurrentThroughHole = false;
  // The library pad that a polygon outline ("LINE", "ARC") is widening.
  bool OutlinePadOpen = false;

  // $PADSTACKS.
  std::vector<T_PadStack> PadStackList;
  std::map<std::string, size_t> PadStackByName;
  std::string CurrentStackLayer;
  bool TopSeen = false;
  bool BottomSeen = false;

  // $SHAPES.
  std::vector<T_Pin> PinList;
  std::map<std::string, Shape> Shapes;
  std::string CurrentPattern;

  // $DEVICES.
  std::map<std::string, Device> Devices;
  std::string CurrentDeviceName;
  bool DevicesSeen = false;  // a $DEVICES section was opened

  // $COMPONENTS.
  ComponentBlock CurrentBlock;
  bool BlockOpen = false;
  std::vector<PlacedBlock> Blocks;

  // $BOARD: the extent of every finite outline point.
  OutlineExtent Outline;
};

// A length word of the file in millimetres, in the unit of the header.
float LengthToMm(const GenCADRead& read, const std::string& word);

// Whole-number fields of the trace: cut toward zero, 0 beyond int.
int WholeNumber(float value);
// Direction of (dx, dy) in degrees, 0 up to 360, counter-clockwise.
double DirectionOf(double dx, double dy);

}  // namespace gencad
