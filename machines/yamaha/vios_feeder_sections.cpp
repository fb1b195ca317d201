// The feeder and mark sections of the VIOS program: one record of 40-
// character lines per feeder, each opened by a line whose first word is
// "&F" (so the feeder-file reader finds it), then the one fixed mark.
#include <cstdint>
#include <string>

#include "machines/writer_frame.h"
#include "machines/yamaha/vios_version.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

// Every line of a feeder record and of the padded mark lines is 40 characters wide.
constexpr int kLineWidth = 40;
// Four zero integers in 9-wide columns plus 4 trailing blanks: exactly 40 characters.
constexpr const char* kZeros = "        0        0        0        0    ";
// The same layout as kZeros with 0.00 values, also 40 characters.
constexpr const char* kZeroDecimals = "     0.00     0.00     0.00     0.00    ";
// The set-up code of every feeder in the 502 line.
constexpr int kFeederSetupCode = 502;

// Removes blanks, passes the text through run.BoardText with the part's designator, and pads the
// result to width.
std::string FieldText(WriterRun& run, const std::string& text, const T_Component& part, int width) {
  return PadRight(run.BoardText(RemoveBlanks(text), part.Designator), width);
}

// Writes 30 lines plus the version's closing zero lines: 32 for 1.22, 30 for 1.23. The layout
// follows the line numbers given in ViosVersion.
void WriteFeederRecord(OutputFile& out, const ViosVersion& v, WriterRun& run, const T_Feeder& feeder) {
  const T_Component& part = run.FirstComponent(feeder);
  // FeederID minus 1, computed in 64 bits, so feeder 1 becomes 0.
  const long long n = int64_t{feeder.FeederID} - 1;
  const std::string package = FieldText(run, part.Pattern, part, kLineWidth);
  // "&F" plus a 3-wide number and "=" take 7 characters, so cutting the package to 33 keeps the
  // line at 40.
  out.Write(Format("&F %3lld=", n) + package.substr(0, 33) + "\n");
  out.Write(FieldText(run, PartNameText(part), part, kLineWidth) + "\n");
  out.Write(package + "\n");
  out.Write(std::string(v.feeder_code_lines[0]) + "\n" + v.feeder_code_lines[1] + "\n");
  // The columns are the fixed 502, the zero-based feeder number, and the version's pick angle (90
  // in 1.22, 203 in 1.23).
  out.Write(Format("      %3i      %3lld      %3i        0    \n", kFeederSetupCode, n, v.pick_angle));
  out.Write(std::string(kZeroDecimals) + "\n" + v.count_line + "\n" + v.count_line + "\n" + kZeroDecimals + "\n");
  out.Write(Format("      %3lld      %3lld      %3lld        0    \n", n, n, n));
  out.Write(Format("   %6.2f   %6.2f     0.00     0.00    \n", run.FiniteOr0(part.SizeX), run.FiniteOr0(part.SizeY)));
  out.Write(std::string(kZeroDecimals) + "\n" + v.vision_line + "\n" + v.vision_line + "\n" + kZeros + "\n");
  for (int i = 0; i < 11; ++i) out.Write(std::string(kZeroDecimals) + "\n");
  if (v.index_in_record)
    out.Write(Format("        0        0        0      %3i    \n", feeder.FeederIndex));
  else
    out.Write(std::string(kZeros) + "\n");
  out.Write(std::string(kZeros) + "\n" + v.last_decimals + "\n");
  for (int i = 0; i < v.closing_zero_lines; ++i) out.Write(std::string(kZeros) + "\n");
}

}  // namespace

// Feeder records come first, in FeederList order; then the version's mark lines are written
// verbatim.
void WriteViosFeederAndMarkSections(OutputFile& out, const ViosVersion& version, WriterRun& run) {
  for (const auto& feeder : FeederList) WriteFeederRecord(out, version, run, feeder);
  for (int i = 0; i < version.mark_count; ++i) {
    const ViosMarkLine& line = version.marks[i];
    // A padded line is widened to 40, so an empty padded entry becomes 40 blanks and an unpadded
    // one an empty line.
    out.Write((line.padded ? PadRight(line.text, kLineWidth) : std::string(line.text)) + "\n");
  }
}
