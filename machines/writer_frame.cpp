#include "machines/writer_frame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/form1.h"
#include "app/window_command.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/commit/commit.h"
#include "model/path_split.h"
#include "model/process_run.h"
#include "model/run_limit.h"
#include "model/saturating_cast.h"
#include "model/units.h"
#include "outputs/machine_integers.h"
#include "outputs/output_common.h"

namespace {
// A file left open by a writer that returned was abandoned: emptied when
// nothing reached it, cut short otherwise (neither written nor empty).
enum class CallFileState { Open, Written, Emptied, CutShort };

struct CallFile {
  std::string path;
  CallFileState state;
};

// The files of the writer call being run, in the order they were opened:
// the line of a later file that cannot be opened names those written.
struct WriterCallFiles {
  std::vector<CallFile> files;
  int depth = 0;  // WriterCall scopes open, one inside another
};

WriterCallFiles& CallFiles() {
  static WriterCallFiles call;
  return call;
}

void SetFileState(const std::string& path, CallFileState state) {
  std::vector<CallFile>& files = CallFiles().files;
  const auto same = std::find_if(files.begin(), files.end(), [&](const CallFile& file) { return file.path == path; });
  if (same != files.end()) same->state = state;
  else if (state == CallFileState::Open) files.push_back({path, state});
}

// Whether the text that will take the name is empty: the run's temporary
// for it, not the earlier file.
bool IsEmptyFile(const std::string& path) {
  bool temporary = false;
  const int fd = OpenOutputText(path, temporary);
  if (fd < 0) return false;
  struct stat info {};
  const bool empty = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
  ::close(fd);
  return empty;
}

// What the call has done to its files so far: "; written: A, B" for those
// closed whole, and those still open when the writer goes on to write them
// after the line; "; emptied: C" for those opened and left empty (their
// temporaries are empty, and so the files will be), and those still open
// and empty when the writer stops at the line. Empty when the call has done
// neither, and once a file of the run has failed.
std::string CallFilesSoFar(bool writer_goes_on) {
  // A run that failed to write a file writes none: it names none either.
  if (RunOutputsFailed()) return "";
  std::string written, emptied;
  auto add = [](std::string& names, const std::string& path) { names += (names.empty() ? "" : ", ") + path; };
  for (const CallFile& file : CallFiles().files) {
    switch (file.state) {
      case CallFileState::Written: add(written, file.path); break;
      case CallFileState::Emptied: add(emptied, file.path); break;
      case CallFileState::Open:
        if (writer_goes_on) add(written, file.path);
        else if (IsEmptyFile(file.path)) add(emptied, file.path);
        break;
      case CallFileState::CutShort: break;
    }
  }
  return (written.empty() ? "" : "; written: " + written) + (emptied.empty() ? "" : "; emptied: " + emptied);
}

// The one line of a file a writer cannot open: the writer's words, the
// path, why, and what the call has written and emptied.
void LogBlockedWriterFile(const std::string& path, std::string_view failure, std::string_view after_path,
                          const std::string& reason, bool writer_goes_on) {
  const std::string done = CallFilesSoFar(writer_goes_on);
  LogLine(std::string(failure) + path + std::string(after_path) + " (" + reason + ")" +
          (done.empty() ? "; nothing was written" : done));
}

bool OpenCallFile(OutputFile& out, const std::string& path, OutputFile::Mode mode, std::string_view failure,
                  std::string_view after_path, bool writer_goes_on) {
  // An Eagle input "board.BRD" is exactly the name the Panasonic board file
  // takes; writing it would destroy the design.
  if (IsSameFile(path, BoardInputPath())) {
    // The run must know: the rest of the set must not stand without it.
    NoteOutputRefusedOverFileRead();
    LogLine(InputOverwriteRefusal(path) + CallFilesSoFar(writer_goes_on));
    return false;
  }
  if (out.Open(path, mode)) {
    SetFileState(path, CallFileState::Open);
    return true;
  }
  LogBlockedWriterFile(path, failure, WriterHint(out.OpenError(), after_path), OpenFailureReason(path, out.OpenError()),
                       writer_goes_on);
  return false;
}
}  // namespace

void BeginWriterCall() { CallFiles().files.clear(); }

void NoteFileWritten(const std::string& path) {
  SetFileState(path, CallFileState::Open);
  SetFileState(path, CallFileState::Written);
}

WriterCall::WriterCall() {
  if (CallFiles().depth++ == 0) BeginWriterCall();
}

WriterCall::~WriterCall() {
  if (--CallFiles().depth == 0) BeginWriterCall();
}

void WriterCall::WriterReturned() {
  for (CallFile& file : CallFiles().files)
    if (file.state == CallFileState::Open)
      file.state = IsEmptyFile(file.path) ? CallFileState::Emptied : CallFileState::CutShort;
}

bool OpenWriterFile(OutputFile& out, const std::string& path, OutputFile::Mode mode, std::string_view failure,
                    std::string_view after_path) {
  return OpenCallFile(out, path, mode, failure, after_path, false);
}

bool OpenOptionalWriterFile(OutputFile& out, const std::string& path, OutputFile::Mode mode) {
  return OpenCallFile(out, path, mode, "cannot open file ", {}, true);
}

void CloseWriterFile(OutputFile& out, const std::string& path) {
  if (!out.IsOpen()) return;
  const bool whole = out.Close();
  if (!whole) LogLine(CannotWriteFileLine(path, out.WriteError()));
  SetFileState(path, whole ? CallFileState::Written : CallFileState::CutShort);
}

std::string SplitInputPath() {
  SplitFilePath(BoardInputPath(), BasePath);
  return PathName;
}

std::string InputSidePath(std::string_view extension) {
  SplitFilePath(BoardInputPath(), BasePath);
  return BasePath + std::string(extension);
}

std::string FileNameOf(const std::string& path) {
  const size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string NamePartOf(const std::string& path) {
  std::string name = FileNameOf(path);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void AnnounceWriter(const std::string& log_text) { AnnounceWriter(log_text, log_text); }

void AnnounceWriter(const std::string& log_text, const std::string& status_text) {
  LogLine(log_text);
  SetStatus(status_text);
}

void AnnounceUnfinishedWriter(const std::string& log_text, const std::string& writing, const std::string& status) {
  LogLine(log_text);
  LogLine(writing);
  LogLine("Contact the author if you can help with fixes...");
  SetStatus(status);
}

void WriteFixedLines(OutputFile& out, std::span<const char* const> lines) {
  for (const char* line : lines) {
    out.Write(line);
    out.Write("\n");
  }
}

void WriteLoggedLine(OutputFile& out, const std::string& text) {
  out.Write(text);
  out.Write("\n");
  LogWrittenLine(text);
}

void WriteLoggedBoardLine(OutputFile& out, const std::string& text) {
  out.Write(text);
  out.Write("\n");
  LogIndentedBoardText(text);
}

void ForEachPlacedComponent(const std::function<void(const T_Component&)>& visit) {
  for (const auto& component : ComponentList)
    if (IsPlacedComponent(component)) visit(component);
}

int CountPlacedComponents() {
  int count = 0;
  for (const auto& component : ComponentList)
    if (IsPlacedComponent(component) && count < std::numeric_limits<int>::max()) ++count;
  return count;
}

std::string PartNameText(const T_Component& component) {
  return Form1->CheckBox21->Checked() ? component.ValueFootprint : component.Comment;
}

std::string DesignatorText(const T_Component& component, bool honours_extended) {
  return honours_extended && Form1->CheckBox18->Checked() ? component.ExtendedDesignator : component.Designator;
}

const std::vector<const T_Component*>& WriterRun::Placed() {
  if (!placed_) {
    placed_.emplace();
    ForEachPlacedComponent([&](const T_Component& component) { placed_->push_back(&component); });
  }
  return *placed_;
}

const T_Component& WriterRun::FirstComponent(const T_Feeder& feeder) {
  static const T_Component kNoComponent;
  if (!feeder.Components.empty() && feeder.Components.front()) return *feeder.Components.front();
  if (empty_feeders_warned_.insert(feeder.FeederID).second)
    LogLine(Format("warning: feeder %i feeds no component; its part texts are left empty", feeder.FeederID));
  return kNoComponent;
}

int32_t WriterRun::WholeUnits(float mm, double units_per_mm) {
  return HeldWholeUnits(static_cast<double>(mm) * units_per_mm);
}

int32_t WriterRun::FloatProductUnits(float value, float factor) {
  const float product = value * factor;  // rounded to single precision here, as the machine's program does
  return HeldWholeUnits(static_cast<double>(product));
}

int32_t WriterRun::NearestUnits(float value, double units_per_unit) {
  return HeldWholeUnits(std::round(static_cast<double>(value) * units_per_unit));
}

int32_t WriterRun::Mils(float mm) { return HeldWholeUnits(static_cast<double>(std::trunc(MmToMils(mm)))); }

int16_t WriterRun::WholeUnits16(float mm, double units_per_mm) {
  const double units = static_cast<double>(mm) * units_per_mm;
  // One unit of slack below, as in 32 bits: -32768.5 still cuts to -32768.
  if (units > -32769.0 && units < 32768.0) return static_cast<int16_t>(units);
  HeldWholeUnits(std::isnan(units) ? units : units * 1e6);  // the warning, once per run
  if (std::isnan(units)) return 0;
  return units > 0 ? INT16_MAX : INT16_MIN;
}

int32_t WriterRun::HeldWholeUnits(double units) {
  constexpr double kLimit = 2147483648.0;
  if (!(units > -kLimit - 1.0 && units < kLimit)) WarnHeldCoordinate();
  return SaturatedCast<int32_t>(units);
}

void WriterRun::WarnHeldCoordinate() {
  if (coordinates_warned_) return;
  coordinates_warned_ = true;
  LogLine("warning: a coordinate that is not a number or too large for the file is written as the nearest value "
          "it holds");
}

int32_t WriterRun::UnitsWithin(double units, int32_t low, int32_t high) {
  const double cut = std::trunc(units);
  if (cut >= low && cut <= high) return static_cast<int32_t>(cut);
  WarnHeldCoordinate();
  if (std::isnan(cut)) return 0;
  return cut < low ? low : high;
}

void WriterRun::WarnOnce(const std::string& topic, const std::string& line) {
  if (topics_warned_.insert(topic).second) LogBoardText(line);
}

float WriterRun::FiniteOr0(float value) { return static_cast<float>(FiniteOr0(static_cast<double>(value))); }

double WriterRun::FiniteOr0(double value) {
  if (std::isfinite(value)) return value;
  if (!not_finite_warned_) {
    not_finite_warned_ = true;
    LogLine("warning: a coordinate or angle that is not a number is written as 0");
  }
  return 0.0;
}

std::string WriterRun::BoardText(std::string_view text, std::string_view part) {
  std::string safe(text);
  if (ControlsToUnderscores(safe) && !control_warned_) {
    control_warned_ = true;
    LogBoardText("warning: part " + std::string(part) +
                 ": a line break or control character in its texts is written as \"_\"");
  }
  return safe;
}

std::string SqlQuoted(std::string_view text) { return CsvQuoted(text); }

void WriterRun::WarnTooWide(std::string_view what, int64_t value, int bytes) {
  if (too_wide_warned_) return;
  too_wide_warned_ = true;
  LogLine(Format("warning: %s is %lld, too large for its %i-byte field: only its low bytes are written",
                 std::string(what).c_str(), static_cast<long long>(value), bytes));
}

std::string WriterRun::FieldSafe(std::string text, std::string_view breaking, char replacement,
                                 std::string_view part) {
  if (text.find_first_of(breaking) == std::string::npos) return text;
  const std::string original = text;
  for (char& c : text)
    if (breaking.find(c) != std::string_view::npos) c = replacement;
  WarnUnsafeField(original, text, part);
  return text;
}

std::string WriterRun::SequenceSafe(std::string text, std::string_view sequence, char replacement,
                                    std::string_view part) {
  if (sequence.empty() || text.find(sequence) == std::string::npos) return text;
  const std::string original = text;
  for (size_t at = text.find(sequence); at != std::string::npos; at = text.find(sequence, at + sequence.size()))
    text.replace(at, sequence.size(), sequence.size(), replacement);
  WarnUnsafeField(original, text, part);
  return text;
}

void WriterRun::WarnUnsafeField(const std::string& original, const std::string& safe, std::string_view part) {
  if (fields_warned_.insert(original).second)
    LogBoardText("warning: part " + std::string(part) +
                 ": a character that would end its field early is written as \"" + safe + "\"");
}
