// The Eagle binary board reader (Eagle 4 and 5). The file is a grid of
// 24-byte records read in passes, each going on where the previous one
// stopped: the layers up to the end-of-layers record, the board section
// (libraries and the board drawing), the elements, the signals. The long
// texts lie in a table after the last record. After the passes the package
// geometry is placed on the board and the board size reported.
#include <cstdint>
#include <string>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "machines/writer_call.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_helpers.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/item_budget.h"
#include "readers/read_outcome.h"
#include "readers/scan_eagle/eagle_binary_read.h"
#include "readers/scan_eagle/eagle_binary_trace.h"
#include "readers/scan_eagle/eagle_outline_arcs.h"
#include "readers/side_file.h"

namespace {

void StartEagleBinaryRead() {
  ResetBoardData();
  PackageTrackList.clear();
  PackagePadList.clear();
  PackageArcList.clear();
  LogLine("Reading Eagle BRD file in Development...");
  LogLine("Contact the author if you can help with fixes...");
  SetStatus("Reading  Eagle BRD file in Development...");
  LogLine("Not all versions of Eagle binary *.BRD are working correctly, but we are slowly skinning this cat");
}

// Both traces go beside the input; one that cannot be opened is logged by
// the guard and the board is read without it.
void OpenTraces(EagleBinaryRead& read) {
  const std::string input_path = Form1->ComboBox5->Text();
  SplitFilePath(input_path, BasePath);
  OpenReaderTrace(read.tst, input_path, BasePath + ".TST");
  OpenReaderTrace(read.pig, input_path, BasePath + ".PIG");
  LogLine(BasePath + ".PIG");
}

void ReadLayers(EagleBinaryRead& read) {
  for (size_t i = 1; i < read.layout.end_of_layers; ++i) {
    const EagleRecord record = read.Record(i);
    if (record.Type() == kEagleLayer) TraceEagleLayer(read.tst, record, read.Name(i, 15, 9));
  }
  read.next = read.layout.end_of_layers + 1;
}

class ElementPass {
 public:
  explicit ElementPass(EagleBinaryRead& read) : read_(read) {
    // The log's running number goes on from the package numbering.
    running_ = read.packages.empty() ? 0 : static_cast<uint8_t>(read.packages.back().IndexInLibrary);
  }

  // Up to the first signal record.
  void Read() {
    size_t i = read_.next;
    while (i < read_.layout.records) {
      const EagleRecord record = read_.Record(i);
      if (record.Type() == kEagleSignal) break;
      if (record.Type() == kEagleNameText) {
        i = ReadSmashedTexts(i);
      } else if (record.Type() == kEagleElement) {
        i = ReadElement(i);
      } else {
        ++i;
      }
    }
    read_.next = i;
  }

  const std::vector<std::string>& Designators() const { return designators_; }

 private:
  size_t ReadSmashedTexts(size_t at) {
    const EagleRecord name = read_.Record(at);
    const size_t after = at + 1;
    if (after < read_.layout.records && read_.Record(after).Type() == kEagleValueText) {
      const EagleRecord value = read_.Record(after);
      TraceEagleSmashedTexts(read_.tst, name, &value);
      return after + 1;
    }
    TraceEagleSmashedTexts(read_.tst, name, nullptr);
    return after;
  }

  // An element and the text record after it; an element without its text
  // is dropped, and the record after it read as any other.
  size_t ReadElement(size_t at) {
    const EagleRecord element = read_.Record(at);
    TraceEagleElementBits(read_.tst, element);
    const size_t text_at = at + 1;
    if (text_at >= read_.layout.records || read_.Record(text_at).Type() != kEagleElementText) return text_at;

    T_Component& c = ComponentList.emplace_back();
    c.MidX = c.MinX = c.MaxX = element.Mm(4);
    c.MidY = c.MinY = c.MaxY = element.Mm(8);
    c.PadSizeX = c.PadSizeY = 1.0f;
    c.Designator = TrimText(read_.Name(text_at, 2, 8));
    c.Comment = TrimText(read_.Name(text_at, 10, 14));
    // Byte 17: bits 0-3 the angle in steps of 22.5 degrees, bit 4 the mirror.
    const uint8_t turn = element.Byte(17);
    c.Rotation = static_cast<float>(static_cast<int>((turn & 0x0F) * 22.5));
    c.Mirrored = (turn & 0x10) != 0;
    c.is_top = !c.Mirrored;
    c.Layer = c.is_top ? "TOP" : "BOTTOM";
    const int library = element.U16(12);
    const int index = element.U16(14);
    c.PackageNumber = library;
    designators_.push_back(c.Designator);

    std::string library_name;
    if (T_E_Package* package = read_.FindPackage(library, index)) {
      package->LastElement = match_counter_++;
      if (HoldNames(*package)) {
        library_name = package->LibraryName;
        c.Pattern = package->PackageName;
        c.PackageRef = EaglePackageRef(library, index);
      }
      c.is_throughhole = package->HasHoles;
      c.Holesize = package->HasHoles ? 1.0f : 0.0f;
    } else {
      LogBoardText(Format("Eagle element %s: library %i holds no package %i; it has no pattern", c.Designator.c_str(),
                          library, index));
    }
    c.ID = match_counter_;
    TraceEagleElement(read_.tst, c, library_name, c.Pattern);
    LogBoardText(Format("%i %s %s %s ", running_++, c.Designator.c_str(), c.Comment.c_str(), ""));
    return text_at + 1;
  }

  // A part copies its package's name, and the traces write it three times
  // more, once with the library's: a file can give a long name once and
  // have thousands of elements name it. From the first part whose copies do not fit in the
  // placement budget on, parts keep no pattern, and so no geometry.
  bool HoldNames(const T_E_Package& package) {
    EaglePlacementLimits& limits = read_.placement;
    if (limits.first_cut != kEagleNoCut) return false;
    const size_t copied = 4 * package.PackageName.size() + package.LibraryName.size();
    if (limits.budget.Hold(PlacedItemBudget::CopyItems(copied))) return true;
    limits.first_cut = ComponentList.size() - 1;
    return false;
  }

  EagleBinaryRead& read_;
  uint8_t running_ = 0;
  int match_counter_ = 1;
  std::vector<std::string> designators_;  // of every element, in file order
};

// The first signal's records are traced in full; every record after them
// is only named by its type.
void TraceSignals(EagleBinaryRead& read, const std::vector<std::string>& designators) {
  PlacedItemBudget traced;
  size_t i = read.next;
  const size_t end = read.layout.records;
  TraceEagleSignal(read.tst, read.Name(i, 16, 8));
  for (++i; i < end; ++i) {
    const EagleRecord record = read.Record(i);
    if (record.Type() == kEagleSignal || record.Type() == kEagleLayer) break;
    if (record.Type() == kEagleContact) {
      const size_t element = record.U16(4);
      static const std::string kNone;
      const std::string& name = element >= 1 && element <= designators.size() ? designators[element - 1] : kNone;
      // Thousands of contacts may name one long designator: the names the
      // trace writes count against a budget of their own, so that they stay
      // within its bytes. A name larger than what is left is written as
      // none; the contacts after it still have theirs written while they
      // fit, and a short name, which counts nothing, always is.
      TraceEagleContact(read.tst, traced.Hold(PlacedItemBudget::CopyItems(name.size())) ? name : kNone, record.U16(6));
    } else if (record.Type() == kEagleWire) {
      TraceEagleWire(read.tst, record);
    } else if (record.Type() == kEaglePolygon) {
      TraceEaglePolygon(read.tst, record);
    }
  }
  if (i >= end) TraceEagleLastRecord(read.tst, read.Record(end - 1));
  for (; i < end; ++i) TraceEagleIdentity(read.tst, read.Record(i));
  if (read.layout.has_table) TracePigPackages(read.pig, read.packages);
  TracePigBoard(read.pig, read.packages);
  read.next = end;
}

void ReportCountTooLarge(EagleBinaryRead& read, long long count, const std::string& what) {
  if (read.count_reported) return;
  read.count_reported = true;
  ReportReadFailed(Format("This Eagle file's %s counts %lld records: more than its %zu bytes can hold", what.c_str(),
                          count, read.bytes.size()));
}

// The bytes end where the read stopped: a binary file has no lines to name.
void ReportEndsEarly(const EagleBinaryRead& read) {
  if (read.layout.blank_record)
    LogLine(Format("Eagle record %zu at byte %zu has type 0, which no record has: the records end there",
                   read.layout.blank_record, read.layout.ends_at));
  ReportReadFailed(Format("the file ends early at byte %zu", read.layout.ends_at));
}

// A long name whose text the table does not hold, or holds empty (no table
// after the layers, a table short of texts, one zero-filled from some byte
// on) ends the file there as a cut would: before, the read went on with
// those names empty, and a board whose table was zeros placed parts without
// designator, pattern or value under "Success".
void ReportLongNameMissing(const EagleBinaryRead& read) {
  LogLine(Format("Eagle record %zu names a long text that the long-name table does not hold",
                 read.long_names.MissingRecord()));
  ReportReadFailed(Format("the file ends early at byte %zu", read.long_names.MissingAt()));
}

}  // namespace

void CheckEagleRecordCount(EagleBinaryRead& read, size_t at, long long count, const std::string& what) {
  if (count > 0 && at + 1 + static_cast<unsigned long long>(count) > read.layout.counted_records)
    ReportCountTooLarge(read, count, what);
}

void MeasureEagleBinaryBoard() {
  BoardInfo.OriginX = 0;
  BoardInfo.OriginY = 0;
  ReportEagleBoardSize();
}

size_t PlaceEagleBinaryPackages(EagleBinaryRead& read) {
  // The package listing writes every placed pad with its part's pattern
  // and value.
  read.placement.listed_bytes_per_pad = [](const T_Component& c) { return c.Pattern.size() + c.Comment.size(); };
  return PlaceEaglePackages(read.package_outline, read.outline_bulges, read.placement);
}

void ReadEagleBRD(std::string_view bytes) {
  StartEagleBinaryRead();
  EagleBinaryRead read(bytes);
  OpenTraces(read);
  TraceEagleHeader(read.tst);
  if (!read.layout.has_end_of_layers) {
    if (read.layout.cut_off) ReportEndsEarly(read);
    else ReportReadFailed("This Eagle file has no end-of-layers record: it holds no board");
    return;
  }
  if (read.layout.header_overcounts)
    ReportCountTooLarge(read, static_cast<long long>(read.layout.header_count), "header");
  ReadLayers(read);
  ReadEagleBoardSection(read);
  TraceEaglePackageLists(read.tst, read.packages, read.libraries);
  ElementPass elements(read);
  elements.Read();
  const bool has_signals = read.next < read.layout.records;
  if (has_signals) TraceSignals(read, elements.Designators());
  // Outline lines drawn in placed packages belong to the board's size, so
  // the board is measured after the placement.
  const size_t placed_parts = PlaceEagleBinaryPackages(read);
  // The listing ends on the pads of the parts that took their geometry.
  if (has_signals) TracePigPads(read.pig, placed_parts);
  AddEagleOutlineBulges(read.outline_bulges);
  MeasureEagleBinaryBoard();
  // A cut-off file lacks its long texts too: the line that it ends early
  // says it.
  if (read.layout.cut_off) ReportEndsEarly(read);
  else if (read.long_names.MissingAt() != std::string_view::npos) ReportLongNameMissing(read);
  // The package listing is whole now: a later file that cannot be opened
  // names it among the files written.
  if (read.pig.IsOpen() && CloseOutputOrLog(read.pig)) NoteFileWritten(BasePath + ".PIG");
}
