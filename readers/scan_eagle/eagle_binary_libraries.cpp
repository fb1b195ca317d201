// The board section of an Eagle binary board: its libraries (each package
// with its pads, smds and outline lines, in package coordinates) and the
// board drawing, whose outline gives the board's corners.
#include <algorithm>

#include "model/text_helpers.h"

#include "model/c_format.h"
#include "model/globals.h"
#include "readers/scan_eagle/eagle_binary_read.h"
#include "readers/scan_eagle/eagle_binary_trace.h"
#include "readers/scan_eagle/eagle_outline_arcs.h"

namespace {

constexpr int kDimensionLayer = 20;
constexpr int kTopPlaceLayer = 21;
constexpr int kBottomPlaceLayer = 22;

bool IsWireLike(uint8_t type) {
  return type == kEagleWire || type == kEagleWireOld || type == kEagleWireLike14 || type == kEagleWireLike39;
}

// A wire whose byte 23 has bit 7 set is an arc: its fields hold no plain
// end points, so it adds no straight line; an outline arc adds its ends and
// bulges (IsEagleArcWire).
bool IsArcWire(const EagleRecord& record) { return (record.Byte(23) & 0x80) != 0; }

// The outline arc of an arc record: as a wire, and turning by its curve.
EagleArcWire ReadArcRecord(const EagleRecord& record) {
  EagleArcWire arc;
  arc.x1 = record.Mm(4);
  arc.y1 = record.Mm(8);
  arc.x2 = record.Mm(12);
  arc.y2 = record.Mm(16);
  arc.sweep = record.I32(20);
  return arc;
}

const char* PackageLineLayer(int layer) {
  switch (layer) {
    case kDimensionLayer: return "DIMENSION";
    case kTopPlaceLayer: return "TOPOVERLAY";
    case kBottomPlaceLayer: return "BOTTOMOVERLAY";
    default: return nullptr;
  }
}

struct PadLook {
  const char* shape;
  const char* layer;
};

PadLook PadLookFor(int shape_code) {
  switch (shape_code) {
    case 1: return {"ROUND", "MULTILAYER"};
    case 2: return {"OCTAGONAL", "MULTILAYER"};
    case 4: return {"ROUND", "MULTILAYER"};
    default: return {"RECTANGLE", "TOP"};
  }
}

class BoardSection {
 public:
  explicit BoardSection(EagleBinaryRead& read) : read_(read) {}

  void Read() {
    size_t i = read_.next;
    while (i < read_.layout.records) {
      const EagleRecord record = read_.Record(i);
      if (record.Type() == kEagleElement || record.Type() == kEagleSignal) break;
      if (record.Type() == kEagleLibrary) {
        i = ReadLibrary(i);
        continue;
      }
      ReadDrawingRecord(i);
      ++i;
    }
    read_.next = i;
  }

 private:
  // Returns the record after the library's last one.
  size_t ReadLibrary(size_t at) {
    const EagleRecord record = read_.Record(at);
    const std::string name = read_.Name(at, 16, 8);
    library_name_ = name;
    const int number = static_cast<int>(read_.libraries.size()) + 1;
    read_.libraries.push_back({read_.package_name, name, number});
    TraceEagleLibrary(read_.tst, name);
    TraceLine(read_.pig, Format("<library name= \"%s\">", name.c_str()));

    CheckEagleRecordCount(read_, at, record.I32(4), "library \"" + name + "\"");
    const size_t end = RangeEnd(at, record.I32(4), read_.layout.records);
    int index = 0;
    size_t i = at + 1;
    while (i < end) {
      if (read_.Record(i).Type() != kEaglePackage) {
        ReadGeometry(i, nullptr);
        ++i;
        continue;
      }
      T_E_Package& package = AddPackage(i, number, ++index);
      CheckEagleRecordCount(read_, i, read_.Record(i).U16(2), "package \"" + package.PackageName + "\"");
      const size_t package_end = RangeEnd(i, read_.Record(i).U16(2), end);
      for (size_t g = i + 1; g < package_end; ++g) ReadGeometry(g, &package);
      i = package_end;
    }
    return end;
  }

  // The record after the `count` records that follow `at`, never past `limit`.
  static size_t RangeEnd(size_t at, long long count, size_t limit) {
    if (count < 0) count = 0;
    const size_t room = limit - std::min(limit, at + 1);
    return at + 1 + std::min(static_cast<size_t>(count), room);
  }

  T_E_Package& AddPackage(size_t at, int library_number, int index) {
    const EagleRecord record = read_.Record(at);
    T_E_Package package;
    package.LibraryName = library_name_;
    package.PackageName = read_.Name(at, 18, 6);
    package.LongName = record.IsLongText(18);
    package.LibraryNumber = library_number;
    package.IndexInLibrary = index;
    package.PackageID = static_cast<int>(read_.packages.size()) + 1;
    TraceEaglePackage(read_.tst, record, package.PackageName);
    read_.package_name = package.PackageName;
    // A library repeating an index (it cannot) would keep its first package.
    read_.package_by_key.try_emplace(EagleBinaryRead::PackageKey(library_number, index), read_.packages.size());
    ref_ = EaglePackageRef(library_number, index);
    pattern_ = package.PackageName;
    read_.packages.push_back(package);
    return read_.packages.back();
  }

  // A record inside a library; outside a package it is only traced.
  void ReadGeometry(size_t at, T_E_Package* package) {
    const EagleRecord record = read_.Record(at);
    const uint8_t type = record.Type();
    if (IsWireLike(type)) {
      TraceEagleWire(read_.tst, record);
      if (package && !IsArcWire(record)) AddPackageLine(record, *package);
      else if (package && IsEagleArcWire(record) && record.Byte(3) == kDimensionLayer)
        AddPackageOutlineArc(ReadEagleArcWire(record), *package);
    } else if (type == kEagleArc) {
      TraceEagleArc(read_.tst, record);
      if (package && record.Byte(3) == kDimensionLayer) {
        AddPackageArc(record, *package);
        AddPackageOutlineArc(ReadArcRecord(record), *package);
      }
    } else if (type == kEaglePad) {
      const std::string name = read_.Name(at, 19, 5);
      TraceEaglePad(read_.tst, record, name);
      if (package) AddPad(record, name, *package);
    } else if (type == kEagleSmd) {
      const std::string name = read_.Name(at, 19, 5);
      TraceEagleSmd(read_.tst, record, name);
      if (package) AddSmd(record, name, *package);
    } else if (type == kEagleRectangle) {
      TraceEagleRectangle(read_.tst, record);
    } else if (type == kEagleText) {
      TraceEagleText(read_.tst, record, read_.Name(at, 18, 6));
    } else if (type == kEagleHole) {
      TraceEagleHole(read_.tst);
    }
  }

  void AddPackageLine(const EagleRecord& record, const T_E_Package& package) {
    const int layer = record.Byte(3);
    const char* word = PackageLineLayer(layer);
    if (!word) return;
    T_Track& track = PackageTrackList.emplace_back();
    track.ComponentIndex = package.PackageID;
    track.Pattern = pattern_;
    track.LibraryRef = ref_;
    track.Layer = word;
    track.Width = record.HalfWidthMm(20);
    track.X1 = record.Mm(4);
    track.Y1 = record.Mm(8);
    track.X2 = record.Mm(12);
    track.Y2 = record.Mm(16);
    // An outline drawn in a package joins the board outline wherever the
    // package is placed.
    if (layer == kDimensionLayer) {
      read_.package_outline.corners.push_back({ref_, pattern_, track.X1, track.Y1});
      read_.package_outline.corners.push_back({ref_, pattern_, track.X2, track.Y2});
    }
  }

  // An outline arc drawn in a package: its ends and, once placed, its bulges.
  void AddPackageOutlineArc(const EagleArcWire& arc, const T_E_Package& package) {
    read_.package_outline.corners.push_back({ref_, pattern_, arc.x1, arc.y1});
    read_.package_outline.corners.push_back({ref_, pattern_, arc.x2, arc.y2});
    read_.package_outline.arcs.push_back({ref_, pattern_, arc.x1, arc.y1, arc.x2, arc.y2, arc.sweep});
  }

  void AddPackageArc(const EagleRecord& record, const T_E_Package& package) {
    T_Arc& arc = PackageArcList.emplace_back();
    arc.ComponentIndex = 1;
    arc.Layer = "KEEPOUT";
    arc.Pattern = pattern_;
    arc.LibraryRef = ref_;
    arc.Width = record.HalfWidthMm(20);
    arc.X = record.Mm(4);
    arc.Y = record.Mm(8);
    arc.StartAngle = static_cast<float>(record.I32(20));
  }

  T_Pad& AddPackagePad(const EagleRecord& record, const std::string& name, const T_E_Package& package) {
    T_Pad& pad = PackagePadList.emplace_back();
    pad.ComponentIndex = package.PackageID;
    pad.Pattern = pattern_;
    pad.LibraryRef = ref_;
    pad.Name = name;
    pad.X = record.Mm(4);
    pad.Y = record.Mm(8);
    pad.SizeX = record.HalfSizeMm(12);
    pad.SizeY = record.HalfSizeMm(14);
    return pad;
  }

  // A through-hole pad: its package (when it is the last pad read) makes
  // its parts through-hole ones.
  void AddPad(const EagleRecord& record, const std::string& name, T_E_Package& package) {
    package.HasHoles = true;
    T_Pad& pad = AddPackagePad(record, name, package);
    const PadLook look = PadLookFor(record.Byte(2));
    pad.Shape = look.shape;
    pad.Layer = look.layer;
    if (record.Byte(3) == 1) pad.Layer = "TOP";
    if (record.Byte(3) == 16) pad.Layer = "BOTTOM";
    pad.is_throughhole = true;
  }

  void AddSmd(const EagleRecord& record, const std::string& name, T_E_Package& package) {
    package.HasHoles = false;
    T_Pad& pad = AddPackagePad(record, name, package);
    pad.Shape = "RECTANGLE";
    const int layer = record.Byte(3);
    if (layer == 1 || layer == 0x33) pad.Layer = "TOP";
    if (layer == 16 || layer == 0x34) {
      pad.Layer = "BOTTOM";
      pad.is_top = false;
    }
  }

  // The board drawing: its outline (dimension and top place lines, drawn
  // as wires or rectangles) and its circles.
  void ReadDrawingRecord(size_t at) {
    const EagleRecord record = read_.Record(at);
    const uint8_t type = record.Type();
    if (type == kEagleCircle) {
      TraceEagleCircle(read_.tst, record);
      T_Arc& arc = ArcList.emplace_back();
      arc.ComponentIndex = 1;
      arc.X = record.Mm(4);
      arc.Y = record.Mm(8);
      arc.Radius = record.Mm(12);
      arc.EndAngle = 360;
      arc.Layer = "TOPOVERLAY";
      return;
    }
    if (type == kEagleText) {
      TraceEagleText(read_.tst, record, read_.Name(at, 18, 6));
      return;
    }
    if (type == kEagleArc) {
      if (record.Byte(3) == kDimensionLayer) AddOutlineArc(ReadArcRecord(record));
      return;
    }
    if (!IsWireLike(type) && type != kEagleRectangle) return;
    TraceEagleWire(read_.tst, record);
    if (type == kEagleRectangle) TraceEagleRectangle(read_.tst, record);
    const int layer = record.Byte(3);
    if (layer != kDimensionLayer && layer != kTopPlaceLayer) return;
    if (type != kEagleRectangle && IsArcWire(record)) {
      // An arc of the outline (before, left out whole: a round board had
      // no size) bounds the board at its ends and where it bulges.
      if (layer == kDimensionLayer && IsEagleArcWire(record)) AddOutlineArc(ReadEagleArcWire(record));
      return;
    }
    T_Track& track = TrackList.emplace_back();
    track.Layer = "DIMENSION";
    track.ComponentIndex = 1;
    track.Width = record.HalfWidthMm(20);
    track.X1 = record.Mm(4);
    track.Y1 = record.Mm(8);
    track.X2 = record.Mm(12);
    track.Y2 = record.Mm(16);
    CornerList.push_back({track.X1, track.Y1});
    CornerList.push_back({track.X2, track.Y2});
  }

  void AddOutlineArc(const EagleArcWire& arc) {
    CornerList.push_back({arc.x1, arc.y1});
    CornerList.push_back({arc.x2, arc.y2});
    AddEagleArcBulges(arc.x1, arc.y1, arc.x2, arc.y2, arc.sweep, read_.outline_bulges);
  }

  EagleBinaryRead& read_;
  std::string library_name_;
  // The placement key and the name of the package read last, shared once:
  // each of its records takes them without hashing them again.
  SharedText ref_;
  SharedText pattern_;
};

}  // namespace

std::string EaglePackageRef(int library, int index) { return Format("%d/%d", library, index); }

void ReadEagleBoardSection(EagleBinaryRead& read) { BoardSection(read).Read(); }
