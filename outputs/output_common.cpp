/*
 * Shared helpers of the list writers: opening and closing an output with a failure line in the
 * log, the component tests and part names the machine lists print, CSV quoting, angle and integer
 * formatting, and the duplicate designator report. The three duplicate functions each build a
 * DesignatorCounts over the list and walk it once in list order. Each step of that walk lowers the
 * current component's count, so what remains is the number of later components sharing its
 * designator. Open and close each log their own failure, so a caller only tests the returned bool.
 */
#include "outputs/output_common.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/open_hash_table.h"
#include "model/units.h"
#include "outputs/field_routines.h"

bool OpenOutputOrLog(OutputFile& out, const std::string& path, OutputFile::Mode mode) {
  if (out.Open(path, mode)) return true;
  LogLine(OpenFailureLine(path, out.OpenError()));
  return false;
}

bool CloseOutputOrLog(OutputFile& out) {
  // IsOpen is read before Close changes it: a file that was never open closes true whatever Close
  // returns, and only a file that was open logs its write error.
  const bool was_open = out.IsOpen();
  if (out.Close() || !was_open) return true;
  LogLine(CannotWriteFileLine(out.Path(), out.WriteError()));
  return false;
}

char SideLetter(const T_Component& component) { return component.Layer.empty() ? ' ' : component.Layer[0]; }

int FeederNumber(const T_Component& component) { return component.Feeder ? component.Feeder->FeederID : 0; }

// All four conditions must hold, and the feeder test also lets the writers dereference Feeder
// without a check.
bool IsPlacedComponent(const T_Component& component) {
  return !component.is_throughhole && component.Pattern != "NF" && component.Comment != "NF" &&
         component.Feeder != nullptr;
}

std::string PlacedPartName(const T_Component& component, bool value_and_footprint) {
  return RemoveBlanks(value_and_footprint ? component.ValueFootprint : component.Comment);
}

std::string CsvEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    escaped += c;
    if (c == '"') escaped += '"';
  }
  return escaped;
}

std::string CsvQuoted(std::string_view text) { return "\"" + CsvEscape(text) + "\""; }

int WholeDegrees(float rotation) {
  const double value = std::trunc(static_cast<double>(rotation));
  // NaN fails both comparisons, and any value outside int's range also gives 0, because a
  // float-to-int cast is defined only inside that range; otherwise -45.7 gives -45 and 359.9 gives
  // 359.
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(value);
}

int AngleNinetyAs900(float rotation) {
  const int angle = WholeDegrees(rotation);
  // Only a whole 90 becomes 900: 90.7 cuts to 90 and gives 900, 89.9 gives 89, and -90 stays -90.
  return angle == 90 ? 900 : angle;
}

namespace {
// How often each designator is met, in one flat table: with a map node per
// designator these walks of a large board were mostly allocation. Each
// designator's keyed hash is taken once and kept for the walk that follows.
class DesignatorCounts {
 public:
  // Entries hold views of the components' Designator strings, so the list must stay alive and
  // unchanged while the counts are used. hashes_ keeps each component's hash at its place in list
  // order, and At relies on that.
  explicit DesignatorCounts(const std::list<T_Component>& components) : table_(components.size()) {
    hashes_.reserve(components.size());
    for (const auto& component : components) {
      const size_t hash = KeyedHash(std::string_view(component.Designator));
      hashes_.push_back(hash);
      if (Entry* entry = Find(hash, component.Designator))
        ++entry->count;
      else
        table_.Insert(hash, {component.Designator, 1});
    }
  }
  // The count of the designator of the list's component at `place`.
  size_t& At(size_t place, std::string_view designator) { return Find(hashes_[place], designator)->count; }

 private:
  struct Entry {
    std::string_view designator;
    size_t count = 0;
  };
  // At assumes this finds an entry, which holds for every designator of the list the counts were
  // built from.
  Entry* Find(size_t hash, std::string_view designator) {
    return table_.Find(hash, [&](const Entry& entry) { return entry.designator == designator; });
  }
  OpenHashTable<Entry> table_;
  std::vector<size_t> hashes_;
};
}  // namespace

size_t VisitDuplicateDesignatorPairs(const std::list<T_Component>& components, size_t limit, size_t byte_limit,
                                     const std::function<void(const std::string&)>& report) {
  // Each component a is followed in the pair walk by one report per later
  // component with its designator: counting the later ones is enough.
  DesignatorCounts later(components);
  size_t reported = 0, bytes = 0, left_out = 0, place = 0;
  for (const auto& component : components) {
    // The count starts at the designator's total uses, and lowering it first leaves the number of
    // later uses. R1 used three times gives 2, then 1, then 0: three reports, 3·2/2.
    size_t& remaining = later.At(place++, component.Designator);
    --remaining;
    size_t kept = 0;
    // Both limits are checked before each report, so the report that crosses byte_limit is still
    // written whole; reported and bytes run over the whole walk, not per component.
    for (; kept < remaining && reported < limit && bytes < byte_limit; ++kept, ++reported) {
      report(component.Designator);
      bytes += component.Designator.size();
    }
    left_out += remaining - kept;
  }
  return left_out;
}

std::vector<std::string> DuplicateDesignatorPairs(const std::list<T_Component>& components, size_t limit,
                                                  size_t& left_out) {
  std::vector<std::string> reports;
  // SIZE_MAX turns the byte limit off, so only `limit` caps the list.
  left_out = VisitDuplicateDesignatorPairs(components, limit, SIZE_MAX,
                                           [&](const std::string& designator) { reports.push_back(designator); });
  return reports;
}

std::optional<std::string> FirstDuplicateDesignator(const std::list<T_Component>& components) {
  DesignatorCounts later(components);
  size_t place = 0;
  for (const auto& component : components)
    if (--later.At(place++, component.Designator) > 0) return component.Designator;
  return std::nullopt;
}

void WriteDuplicateDesignatorReport(OutputFile& out, WriterRun& run) {
  bool first = true;
  const size_t left_out = VisitDuplicateDesignatorPairs(
      ComponentList, kDuplicateReportLimit, kDuplicateReportBytes, [&](const std::string& designator) {
        const std::string piece =
            (first ? "Multiple use of the designators:" : " ") + run.BoardText(designator, designator);
        first = false;
        LogWrittenLine(piece);
        out.Write(piece);
      });
  // With no report, nothing reaches the file or the log, not even the newline.
  if (first) return;
  out.Write("\n");
  if (left_out > 0) LogLine(Format("%zu further reports of the same designators left out", left_out));
  LogLine("");
}

void AppendInteger(std::string& text, long long value, int width) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const int length = static_cast<int>(result.ptr - digits);
  // Blanks go in front: width 5 and -42 give two blanks then -42, and a number longer than the
  // width is written whole.
  if (length < width) text.append(static_cast<size_t>(width - length), ' ');
  text.append(digits, static_cast<size_t>(length));
}

std::string Fixed(double value, int width, int precision) {
  std::string text;
  AppendFixed(text, value, width, precision);
  return text;
}

double Mils(float mm) { return static_cast<double>(MmToMils(mm)); }
double Inches(float mm) { return static_cast<double>(MmToInch(mm)); }
