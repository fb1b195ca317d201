// The head of a .kicad_pcb: header, "(general" counts, page and title
// block, layer table, "(setup", nets and net classes. Nothing here feeds
// the board lists; only "(units" changes how the rest is read. First words
// a section does not know are logged, so a newer editor's lines show up.
#include <array>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_kicad/kicad_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"
#include "readers/scan_kicad/kicad_words.h"

namespace {

// Compares the word with each entry in full and case-sensitively, so a word that only begins like
// an entry does not match; for example "(nets" is not taken as "(net".
template <size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  for (std::string_view w : words)
    if (word == w) return true;
  return false;
}

// Copies the view into a std::string before formatting, so that %s gets a NUL-terminated buffer;
// the characters behind a string_view need not end in one.
void TraceValue(OutputFile& trace, const char* format, std::string_view value) {
  TraceLine(trace, Format(format, std::string(value).c_str()));
}

// Header lines that carry nothing the program uses: the title block's
// revision, company and comments (every version), the paper of KiCad 6 on
// and the header groups of KiCad 6 to 8.
constexpr std::array<std::string_view, 10> kQuietHeaderWords = {
    "(rev", "(company", "(comment", "(version", "(host", "(generator", "(generator_version", "(legacy_teardrops",
    "(property", "(paper"};

}  // namespace

// Called once for each header line. The first word picks the branch, and most branches trace just
// the word after it. length_unit belongs to the caller and is written only when a "(units" line
// names one of the listed units; otherwise it keeps its value, so later lines are converted with
// the unit last set.
void ReadKicadSexprGeneralLine(OutputFile& trace, std::string_view line, int& length_unit) {
  KicadWords words(line);
  std::string_view word = words.Word();
  // Bare parentheses, the board's opening line and empty lines carry nothing, so they return
  // before the final branch would log them as unexpected input.
  if (word == "(kicad_pcb" || word == "(area" || word == "(" || word == ")" || word.empty()) return;
  if (word == "(general") {
    TraceLine(trace, "general");
  } else if (word == "(units") {
    std::string_view unit = words.Word();
    LogBoardText(Format("Units: %s ", std::string(unit).c_str()));
    // Only these spellings change the unit. Any other word is still logged as the units text, but
    // the unit in force stays unchanged.
    if (unit == "mm") length_unit = kUnitMm;
    else if (unit == "mil;") length_unit = kUnitMil;
    else if (unit == "inch") length_unit = kUnitInch;
  } else if (word == "AuxiliaryAxisOrg") {
    TraceValue(trace, "Units: %s ", words.Word());
  } else if (word == "(links") {
    TraceValue(trace, "Links %s ", words.Word());
  } else if (word == "(no_connects") {
    TraceValue(trace, "No_connects: %s ", words.Word());
  } else if (word == "(thickness") {
    TraceValue(trace, "Thickness: %s ", words.Word());
  } else if (word == "(drawings") {
    TraceValue(trace, "Drawings: %s ", words.Word());
  } else if (word == "(tracks") {
    // The track count goes both to the trace and to the board text log, as the date and title do
    // below.
    std::string text = Format("Tracks: %s ", std::string(words.Token()).c_str());
    TraceLine(trace, text);
    LogBoardText(text);
  } else if (word == "(zones") {
    TraceValue(trace, "Zones: %s ", words.Word());
  } else if (word == "(modules" || word == "(footprints") {
    // "(modules" and "(footprints" are read as the same count. It goes to the board text log only,
    // with no trace line.
    LogBoardText(Format("Components: %s ", std::string(words.Token()).c_str()));
  } else if (word == "(nets") {
    TraceValue(trace, "Nets %s ", words.Word());
  } else if (word == "(page") {
    TraceValue(trace, "Pages: %s ", words.Word());
  } else if (word == "(title_block") {
    TraceValue(trace, "Titleblock: %s ", words.Word());
  } else if (word == "(date") {
    std::string text = Format("Date: %s ", std::string(words.Token()).c_str());
    TraceLine(trace, text);
    LogBoardText(text);
  } else if (word == "(title") {
    std::string text = Format("Title: %s ", std::string(words.Word()).c_str());
    TraceLine(trace, text);
    LogBoardText(text);
  } else if (IsOneOf(word, kQuietHeaderWords)) {
    return;
  } else {
    // Logs the whole line, not just its first word, with the line number taken from the shared
    // kicad::LineNumber.
    LogBoardText(Format("Error in $GENERAL Line %i Unexpected input %s", kicad::LineNumber, std::string(line).c_str()));
  }
}

// Only the "(layers" opener and the rows of layers 0 and 31 do anything. Any other row, inner
// copper included, returns with no trace and no log. For example, "(31 Bottom signal)" sets
// kicad::BackCopperName to "Bottom", and "(0 F.Cu signal)" changes nothing.
void ReadKicadSexprLayersLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "(layers") {
    TraceValue(trace, "Nets %s ", words.Word());
    return;
  }
  // "(0 Front signal)": a renamed outer copper layer (KiCad 4 and 5).
  if (word != "(0" && word != "(31") return;
  std::string_view name = words.Token();
  // A default name or a missing name is skipped, so the shared name register keeps whatever it
  // held before; only a renamed layer overwrites it.
  if (name.empty() || name == "F.Cu" || name == "B.Cu") return;
  if (word == "(0") kicad::FrontCopperName = name;
  else kicad::BackCopperName = name;
}

namespace {

// First words of the setup block that are accepted with no output. A line is checked only by its
// first word, so nested plot parameters pass as long as they are listed here.
constexpr std::array<std::string_view, 60> kSetupWords = {
    "(setup", "(net", "(last_trace_width", "(user_trace_width", "(user_via", "(pad_to_paste_clearance",
    "(trace_clearance", "(zone_clearance", "(zone_45_only", "(trace_min", "(segment_width", "(edge_width",
    "(via_size", "(via_drill", "(via_min_size", "(via_min_drill", "(uvia_size", "(uvia_drill", "(uvias_allowed",
    "(uvia_min_size", "(uvia_min_drill", "(pcb_text_width", "(pcb_text_size", "(mod_edge_width", "(mod_text_size",
    "(mod_text_width", "(pad_size", "(pad_drill", "(pad_to_mask_clearance", "(aux_axis_origin",
    "(visible_elements", "(pcbplotparams", "(layerselection", "(usegerberextensions", "(usegerberattributes",
    "(usegerberadvancedattributes", "(creategerberjobfile", "(excludeedgelayer", "(linewidth", "(plotframeref",
    "(plotvalue", "(plotinvisibletext", "(padsonsilk", "(subtractmaskfromsilk", "(viasonmask", "(mode",
    "(useauxorigin", "(hpglpennumber", "(hpglpenspeed", "(hpglpendiameter", "(hpglpenoverlay", "(psnegative",
    "(psa4output", "(plotreference", "(outputformat", "(mirror", "(drillshape", "(scaleselection",
    "(outputdirectory", "(grid_origin"};

// Setup lines of KiCad 5 to 8: board stack-up, design-rule defaults and the
// plot parameters added since.
constexpr std::array<std::string_view, 51> kNewerSetupWords = {
    "(stackup", "addsublayer", "(layer", "(type", "(thickness", "(material", "(epsilon_r", "(loss_tangent", "(color",
    "(copper_finish", "(dielectric_constraints", "(edge_connector", "(castellated_pads", "(edge_plating",
    "(solder_mask_min_width", "(pad_to_paste_clearance_ratio", "(allow_soldermask_bridges_in_footprints",
    "(defaults", "(edge_clearance", "(copper_line_width", "(copper_text_dims", "(courtyard_line_width",
    "(other_layers_line_width", "(other_layers_text_dims", "(silk_line_width", "(silk_text_dims",
    "(fab_layers_line_width", "(fab_layers_text_dims", "(dimension_units", "(dimension_precision",
    "(max_error", "(blind_buried_vias_allowed", "(filled_areas_thickness", "(tenting", "(solder_mask_max_width",
    "(disableapertmacros", "(usegerberattributes", "(svgprecision", "(svguseinch", "(plotinvisibletext",
    "(sketchpadsonfab", "(dxfpolygonmode", "(dxfimperialunits", "(dxfusepcbnewfont", "(plot_on_all_layers_selection",
    "(pdf_front_fp_property_popups", "(pdf_back_fp_property_popups", "(plotfptext", "(sketchpadsonfab",
    "(hidednponfab", "(solder_mask_to_copper_clearance"};

// Holds "(" and ")" because this handler rejects only words that are neither empty nor listed;
// without them, bare parenthesis lines would be logged as errors.
constexpr std::array<std::string_view, 14> kNetClassWords = {
    "(net_class", "(net", "(nets", "(clearance", "(trace_width", "(via_dia", "(via_drill", "(uvia_dia",
    "(uvia_drill", "(diff_pair_gap", "(diff_pair_width", "(add_net", "(", ")"};

// Accepts a word if it is in the newer list or begins with one of the prefixes. Because of the
// prefixes, unlisted words also pass quietly; for example "(zone_connect" matches "(zone_" and
// "(plotframeref" matches "(plot".
bool IsNewerSetupWord(std::string_view word) {
  if (IsOneOf(word, kNewerSetupWords)) return true;
  // Plot parameters of KiCad 6 on come and go between versions; they all
  // begin with the output they are for.
  for (std::string_view prefix : {"(plot", "(gerber", "(pdf_", "(svg", "(dxf", "(hpgl", "(ps", "(use", "(exclude",
                                  "(create", "(subtract", "(viason", "(outputdir", "(dash", "(hide", "(crossout",
                                  "(check_zone", "(zone_", "(via_", "(uvia"})
    if (word.substr(0, prefix.size()) == prefix) return true;
  return false;
}

}  // namespace

// Setup lines are never traced. Only a first word that neither list nor prefix accepts reaches the
// board text log, together with the whole line.
void ReadKicadSexprSetupLine(OutputFile& trace, std::string_view line) {
  std::string_view word = KicadWords(line).Word();
  if (word.empty() || word == "(" || word == ")" || IsOneOf(word, kSetupWords) || IsNewerSetupWord(word)) return;
  LogBoardText(Format("Error in $SETUP Line %i Unexpected input %s", kicad::LineNumber, std::string(line).c_str()));
}

void ReadKicadSexprNetClassLine(OutputFile& trace, std::string_view line) {
  std::string_view word = KicadWords(line).Word();
  if (word.empty() || IsOneOf(word, kNetClassWords)) return;
  // Unlike the setup handler, this one logs only the offending first word, not the whole line.
  LogBoardText(Format("Error in $NET_CLASS Line %i Unexpected input %s", kicad::LineNumber, std::string(word).c_str()));
}
