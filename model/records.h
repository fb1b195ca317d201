// The board records. Every reader fills them, every writer reads them.
// Plain data held by value in std::list (lines and arcs in std::deque);
// lengths in single-precision millimetres once a reader has finished (the
// Protel reader keeps track and arc widths in mil), angles in degrees.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>

#include "model/shared_text.h"

struct T_Feeder;

struct T_Component {
  int ID = 0;
  int PackageNumber = 0;
  float RefX = 0, RefY = 0;
  float Comment_Value = 0;
  int DesignatorNumber = 0;
  bool is_numeric = false;
  bool is_throughhole = false;
  bool is_top = true;
  bool contains_comment = false;
  bool contains_percentage = false;
  bool contains_material = false;
  bool contains_voltage = false;
  bool contains_power = false;
  bool contains_current = false;
  bool Firstpad = true;
  bool BigPad = false;
  bool ignore = false;
  float Holesize = 0;
  float PadX = 0, PadY = 0;
  float PadSizeX = 0, PadSizeY = 0;
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  float SizeX = 0, SizeY = 0;
  float PadArea = 0;
  float MidX = 0, MidY = 0;
  float Rotation = 0;
  bool Mirrored = false;
  int Height = 0;
  std::string ExtendedDesignator;
  std::string ValueFootprint;
  std::string Layer;
  std::string Pattern;
  std::string PatternRef;
  std::string Comment;
  std::string Designator;
  std::string PackageRef;
  int SymbolNumber = 0;
  std::string Material, Voltage, Percentage, Power;
  std::string PartRef;
  std::string Current;
  std::string ComponentType;
  std::string ModelName;
  T_Feeder* Feeder = nullptr;  // not owning
};

struct T_Pad {
  int ComponentIndex = 0;
  std::string Designator;
  float Rotation = 0;
  float X = 0, Y = 0;
  float SizeX = 0, SizeY = 0;
  float Holesize = 0;
  bool is_throughhole = false;
  bool is_top = true;
  bool Matched = false;
  // Names shared by many pads of a board are shared texts.
  SharedText LibraryRef;
  SharedText Shape;
  std::string Name;
  SharedText Layer;
  SharedText PadCode;
  SharedText Pattern;
  int PadStackNumber = 0, PinNumber = 0, SymbolNumber = 0;
};

// Outline lines and arcs run to millions on a large board: their texts are
// shared (model/shared_text.h), one copy per distinct name.
struct T_Track {
  SharedText Designator;
  SharedText LibraryRef;
  SharedText Pattern;
  SharedText Layer;
  int ComponentIndex = 0;
  int SymbolNumber = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float Width = 0;
  bool is_top = true;
};

struct T_Arc {
  SharedText Designator;
  SharedText LibraryRef;
  SharedText Pattern;
  SharedText Layer;
  int ComponentIndex = 0;
  float X = 0, Y = 0;
  float Radius = 0;
  float StartAngle = 0, EndAngle = 0;
  float Width = 0;
  bool is_top = true;
};

struct T_Corner {
  float X = 0, Y = 0;
};

struct T_Feeder {
  std::string DesignatorList;
  int FeederID = 0;
  int Used = 0;
  int Total = 0;
  float PosX = 0, PosY = 0;
  float Rotation = 0;
  float Cost = 0;
  float PartTotalCost = 0;
  std::string ComponentType;
  bool BigPad = false;
  bool is_throughhole = false;
  bool C05Flag = false;
  int TYPE = 0;
  int Height = 0;
  int PCNT = 0;
  int SLV = 0;
  int LCNT = 0;
  int Part = 0;
  int MountFlag = 0;
  int Nozzle = 0;
  int Head = 0;
  int FeederIndex = 0;
  int Opt = 0, Pointfiducial = 0, MATP = 0, MALI = 0;
  int DIMX = 0, DIMY = 0, PITX = 0, PITY = 0, UPDP = 0, PTRX = 0, PTRY = 0, PTRZ = 0, LCST = 0, LCEN = 0, DMP = 0;
  std::array<uint8_t, 21> ParamString{};
  // Nine 16-byte blocks and one 8-byte block, back to back.
  std::array<uint8_t, 9 * 16 + 8> ParamBlocks{};
  std::list<T_Component*> Components;  // not owning
};

struct T_BoardInformation {
  std::string Version;
  float OriginX = 0, OriginY = 0;
  float VPLX = 0, VPLY = 0, VPHX = 0, VPHY = 0;
  std::string Date, Time;
  bool FromSchematic = false;
  float OriginOffsetError = 0;
};

// A sub-sheet a schematic names. A binary one is logged where it is named
// and fails the run when the run comes to read it.
struct T_File {
  std::string FileName;
  bool Binary = false;
};

// Intermediate records of the GenCAD reader (the CADSTAR and P-CAD readers
// use the same pad-stack record).

// One pad stack: the pad it uses and the layer it stands on, filled in from
// that pad once the whole file is read.
struct T_PadStack {
  int Number = 0;
  float Rotation = 0;
  std::string Name;
  std::string PadName;  // joins the library pads' LibraryRef
  std::string CodeId;
  std::string Shape;
  std::string Layer;
  bool is_throughhole = false;
  float Holesize = 0;
  float SizeX = 0, SizeY = 0;
  float OffsetX = 0, OffsetY = 0;
};

// One pin of a footprint shape, in the shape's own frame: the first
// seventeen fields of T_Pad with PadName (the pad or pad stack it uses) in
// place of PadCode.
struct T_Pin {
  int ComponentIndex = 0;
  std::string Designator;
  float Rotation = 0;
  float X = 0, Y = 0;
  float SizeX = 0, SizeY = 0;
  float Holesize = 0;
  bool is_throughhole = false;
  bool is_top = false;
  bool Matched = false;
  std::string LibraryRef;
  std::string Shape;
  std::string Name;
  std::string Layer;
  std::string PadName;
  std::string Pattern;
};

// One part type of the Fuji and GenCAD outputs.
struct T_Pattern {
  std::string Pattern;
  std::string Comment;
  std::string Designator;
  int Count = 0;
  int Index = 0;
};

// Library definitions of the P-CAD, CADSTAR and CADIF readers, held by the
// read that makes them; they are joined to the placed components after the
// file has been read.

// A named definition: a P-CAD pad style, a CADSTAR footprint, an OrCAD
// Layout symbol.
struct T_SymDef {
  std::string LibraryRef;  // the name other records refer to
  int SymbolNumber = 0;
  std::string Pattern;
  std::string Shape;
  std::string Layer;
  bool is_throughhole = false;
  float Holesize = 0;
  float SizeX = 0, SizeY = 0;
  float PosX = 0, PosY = 0;
  float X = 0, Y = 0;  // origin point of the definition
};

// A part definition; for P-CAD one pattern definition with its pad extents
// in its own coordinates.
struct T_Part {
  std::string PartName;
  std::string Description;
  std::string PackageName;
  std::string PatternName;
  std::string LeadForm;
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// A package definition; for P-CAD one netlist component instance.
struct T_Package {
  std::string PackageName;
  std::string PatternName;
  std::string Comment;
  std::string Designator;
  std::string LeadForm;
};

// Intermediate records of the Eagle binary reader (the PADS reader uses
// them too): one library, one package and one long name of a board file.
struct T_E_Library {
  std::string PackageName;  // the package read last before the library
  std::string LibraryName;
  int LibraryNumber = 0;  // from 1, in file order
};

struct T_E_Package {
  std::string LibraryName;
  std::string PackageName;
  bool HasHoles = false;  // the package's last pad is a through-hole pad
  bool LongName = false;  // the name came from the long-name table
  int IndexInLibrary = 0;  // from 1 within its library
  int LibraryNumber = 0;
  int PackageID = 0;  // from 1 over the whole file
  int LastElement = 0;  // the element match that last took the package
  int NameOffset = 0;
};

struct T_E_Name {
  std::string Name;
  int ElementNumber = 0;
};

// The Origin Calculator's panel values, and the board box a reader measured.
struct T_PanelSettings {
  float PCBOriginX = 0, PCBOriginY = 0;
  float BoardSizeX = 0, BoardSizeY = 0;
  float BoardBottomLeftX = 0, BoardBottomLeftY = 0;
  float Board1OriginX = 0, Board1OriginY = 0;
  float BadMarkX = 0, BadMarkY = 0;
  int BoardIndex = 0;
  float GapX = 0, GapY = 0;
  float BadMarkX2 = 0, BadMarkY2 = 0;
  int NoBoardsX = 0, NoBoardsY = 0;
  float PanelWidth = 0;
};
