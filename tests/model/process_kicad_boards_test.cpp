// Real KiCad boards through PROCESS with the default options. Every
// resistor, capacitor and inductor keeps its value in the text BOM (checked
// against the values of KiCad's own export, <board>.positions.csv), and
// "Surface Mount - Top Layer" holds exactly the top-side footprints without
// a plated through-hole pad (<board>.pad1.csv, KiCad 6's view of the pads).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "app/form1.h"
#include "csv_fixture.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

// The footprint name's digit groups of four or more digits (0402 in
// R_0402_5MIL_DWS, 0201 and 0603 in R_0201_0603Metric).
bool IsPackageSizeOf(const std::string& word, const std::string& footprint) {
  if (word.size() < 4 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  for (size_t at = footprint.find(word); at != std::string::npos; at = footprint.find(word, at + 1)) {
    const size_t end = at + word.size();
    const bool whole = (at == 0 || !isdigit(static_cast<unsigned char>(footprint[at - 1]))) &&
                       (end == footprint.size() || !isdigit(static_cast<unsigned char>(footprint[end])));
    if (whole) return true;
  }
  return false;
}

// The value a part really has, from the text its board gives it: the first
// word ("2.2K" of "2.2K/0402", "4K3" of "4K3_0402", "1µF"), a number with an
// optional prefix, a digit after the prefix ("4K7") and an optional unit.
// Milliohm and mega are too alike in free text to tell, so an "m" on a
// resistor counts as unknown. Two readings beyond the first-word rule, where
// that rule names a wrong value: a blank between the number and its prefix
// joins them ("1 pF" is 1 pF, not 1 F), and a leading package size of the
// part's own footprint is no value ("0201, 22ohm" on R_0201_0603Metric is
// 22 ohm).
std::optional<double> TrueValue(char kind, std::string text, const std::string& footprint) {
  static const std::regex kBlankBeforePrefix("^(\\d+(?:\\.\\d+)?)\\s+(?=[pPnNuUmMkK]|\xC2\xB5|\xCE\xBC)");
  static const std::regex kValue(
      "(\\d+(?:\\.\\d+)?)([pPnNuUmMkKrRG]|\xC2\xB5|\xCE\xBC)?(\\d*)(F|H|OHM|ohm|Ohm|\xCE\xA9)?");
  const size_t first = text.find_first_not_of(" \t\"");
  const size_t last = text.find_last_not_of(" \t\"");
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  text = std::regex_replace(text, kBlankBeforePrefix, "$1");

  static const std::regex kSeparators("[/_(\\s\\\\,]");
  std::stringstream words(std::regex_replace(text, kSeparators, " "));
  std::string head;
  for (std::string word; words >> word;) {
    if (IsPackageSizeOf(word, footprint)) continue;
    head = word;
    break;
  }
  std::smatch m;
  if (!std::regex_match(head, m, kValue)) return std::nullopt;
  std::string number = m[1], prefix = m[2];
  if (m[3].length() > 0) {
    if (number.find('.') != std::string::npos) return std::nullopt;
    number += "." + m[3].str();
  }
  if ((kind == 'C' || kind == 'L') && prefix.size() == 1 && isupper(static_cast<unsigned char>(prefix[0])) &&
      std::string("PNU").find(prefix[0]) != std::string::npos)
    prefix[0] = static_cast<char>(tolower(static_cast<unsigned char>(prefix[0])));
  if (kind == 'R' && prefix == "m") return std::nullopt;
  static const std::map<std::string, double> kPrefixes = {
      {"p", 1e-12}, {"n", 1e-9}, {"u", 1e-6}, {"\xC2\xB5", 1e-6}, {"\xCE\xBC", 1e-6}, {"m", 1e-3}, {"k", 1e3},
      {"K", 1e3},   {"M", 1e6},  {"G", 1e9},  {"R", 1},           {"r", 1},           {"", 1}};
  const auto found = kPrefixes.find(prefix);
  if (found == kPrefixes.end()) return std::nullopt;
  return std::stod(number) * found->second;
}

// The value a BOM line prints: " 2.20k", "100.00n X5R 10V", "22.00  16W 1%".
std::optional<double> PrintedValue(const std::string& text) {
  static const std::regex kPrinted("\\s*(\\d+(?:\\.\\d+)?)\\s?([pnumkMG]?)[\\s\\S]*");
  std::smatch m;
  if (!std::regex_match(text, m, kPrinted)) return std::nullopt;
  static const std::map<std::string, double> kPrefixes = {{"p", 1e-12}, {"n", 1e-9}, {"u", 1e-6}, {"m", 1e-3},
                                                          {"k", 1e3},   {"M", 1e6},  {"G", 1e9},  {"", 1}};
  return std::stod(m[1]) * kPrefixes.at(m[2]);
}

// Whether the value text holds the rating whole: "1/16W" in "0201, 22ohm,
// 1/16W, 1%", but not "16W" there.
bool HoldsRating(const std::string& text, const std::string& rating) {
  for (size_t at = text.find(rating); at != std::string::npos; at = text.find(rating, at + 1)) {
    const size_t end = at + rating.size();
    const bool starts = at == 0 || std::string("0123456789./").find(text[at - 1]) == std::string::npos;
    const bool ends = end == text.size() || !isalnum(static_cast<unsigned char>(text[end]));
    if (starts && ends) return true;
  }
  return false;
}

bool SameValue(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance * std::max(std::abs(b), 1e-15); }

std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, separator)) fields.push_back(field);
  return fields;
}

std::string FootprintName(const std::string& library_and_name) {
  return library_and_name.substr(library_and_name.find(':') + 1);
}

// References that name one footprint only; "REF**", empty and repeated ones
// say nothing about one component.
template <typename Row>
std::map<std::string, Row> ByUniqueReference(const std::vector<Row>& rows) {
  std::map<std::string, Row> by_ref;
  std::set<std::string> twice;
  for (const Row& row : rows) {
    const std::string& ref = row.at("Ref");
    if (!by_ref.emplace(ref, row).second) twice.insert(ref);
  }
  for (const std::string& ref : twice) by_ref.erase(ref);
  by_ref.erase("");
  by_ref.erase("REF**");
  return by_ref;
}

class KicadBoardProcess : public BoardTest {
 protected:
  // PROCESS on a copy of the board in the scratch folder, with the options
  // as a fresh form has them except the component-type filter.
  void Process(const std::string& board, int type_filter = -1) {
    Form1->Memo1->Lines.Clear();
    const std::string input = ScratchFile(board);
    if (!std::filesystem::exists(input)) WriteFile(input, ReadFile(TestDataPath("kicad/" + board)));
    Form1->ComboBox5->SetText(input);
    // The names below are the test's own: the run keeps them.
    Form1->CheckBox5->SetChecked(false);
    Form1->Edit2->SetText(ScratchFile("out.PRG"));
    Form1->Edit3->SetText(ScratchFile("out.FDR"));
    Form1->Edit4->SetText(ScratchFile("out.PIK"));
    Form1->Edit5->SetText(ScratchFile("out.BOM"));
    Form1->Edit6->SetText(ScratchFile("out.CSV"));
    Form1->ComboBox1->SetItemIndex(type_filter);
    Form1->BitBtn1->Click();
  }
  std::set<std::string> Designators() const {
    std::set<std::string> designators;
    for (const T_Component& c : ComponentList) designators.insert(c.Designator);
    return designators;
  }
};

class KicadBoardValues : public KicadBoardProcess, public testing::WithParamInterface<const char*> {};
class KicadBoardSurfaceMount : public KicadBoardProcess, public testing::WithParamInterface<const char*> {};

std::string TestName(const testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  name = name.substr(0, name.find('.'));
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace

// Before: "2.2K/0402" and eight other resistor values shared one feeder
// "402.00", "1µF" printed "1.00", "0805, 10k, 1/16W" printed "1.00 16W"
// and then "10.00k 16W": a power rating the value text does not give.
TEST_P(KicadBoardValues, BomLinesHoldOneValueAndPrintIt) {
  const std::string board = GetParam();
  struct Truth {
    double value;
    std::string text;
  };
  static const std::regex kPassive("[RCL][0-9]+");
  static const std::regex kRating("[0-9]+([./][0-9]+)?W");
  std::map<std::string, Truth> truth;
  const auto rows = ByUniqueReference(ReadCsvTable(TestDataPath("kicad/" + board + ".positions.csv")));
  for (const auto& [ref, row] : rows) {
    if (!std::regex_match(ref, kPassive)) continue;
    if (const auto value = TrueValue(ref[0], row.at("Val"), FootprintName(row.at("Footprint"))))
      truth[ref] = Truth{*value, row.at("Val")};
  }
  Process(board);
  std::set<std::string> seen;
  for (std::string line : SplitOn(ReadFile(ScratchFile("out.BOM")), '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> columns = SplitOn(line, '\t');
    if (columns.size() < 5) continue;
    SCOPED_TRACE(line);
    std::vector<std::string> refs;
    std::stringstream designators(columns[4]);
    for (std::string d; designators >> d;) {
      if (truth.count(d)) refs.push_back(d);
      const auto row = rows.find(d);
      if (row == rows.end()) continue;
      std::stringstream printed(columns[2]);
      for (std::string word; printed >> word;) {
        if (!std::regex_match(word, kRating)) continue;
        EXPECT_TRUE(HoldsRating(row->second.at("Val"), word)) << d << " '" << row->second.at("Val") << "'";
      }
    }
    if (refs.empty()) continue;
    seen.insert(refs.begin(), refs.end());
    const Truth& first = truth.at(refs.front());
    for (const std::string& ref : refs)
      EXPECT_TRUE(SameValue(truth.at(ref).value, first.value, 1e-9))
          << "one line holds " << refs.front() << " '" << first.text << "' and " << ref << " '" << truth.at(ref).text << "'";
    const std::optional<double> printed = PrintedValue(columns[2]);
    ASSERT_TRUE(printed.has_value()) << refs.front() << " '" << first.text << "'";
    EXPECT_TRUE(SameValue(*printed, first.value, 0.011)) << refs.front() << " '" << first.text << "'";
  }
  for (const auto& [ref, t] : truth) EXPECT_TRUE(seen.count(ref)) << ref << " not in the BOM";
}

INSTANTIATE_TEST_SUITE_P(
    RealBoards, KicadBoardValues,
    testing::Values("paracard-template.kicad_pcb", "tomu.kicad_pcb", "TuxCon_Kitty_Rev_A.kicad_pcb", "LNA915.kicad_pcb",
                    "bms-c1_kicad6.kicad_pcb", "ESP32-C6-DevKit-Lipo_Rev_A.kicad_pcb", "bms-c1_kicad8.kicad_pcb",
                    "tinytapeout-demo_kicad7.kicad_pcb", "bb-ch340t_RevA.kicad_pcb", "fomu-pvt.kicad_pcb",
                    "RP2040-PICO-PC_rev_D.kicad_pcb", "ICE40-1KEVB_Rev_A.kicad_pcb", "throwing-star.kicad_pcb",
                    "toorcamp2018badge.kicad_pcb"),
    TestName);

// Before: a footprint was through-hole when its last pad was, so SMD parts
// ending in a locating hole were left out and parts ending in an SMD pad
// were kept whatever their other pads; later any plated hole made it
// through-hole, so SMD transistors with thermal vias and SMD connectors with
// plated pegs were left out.
TEST_P(KicadBoardSurfaceMount, TopLayerHoldsTheTopSurfaceMountFootprints) {
  const std::string board = GetParam();
  const auto sides = ByUniqueReference(ReadCsvTable(TestDataPath("kicad/" + board + ".positions.csv")));
  const auto pads = ByUniqueReference(ReadCsvTable(TestDataPath("kicad/" + board + ".pad1.csv")));
  // KiCad's count of plated and SMD pads, where it is beside the board;
  // without it, a board with no SMD footprint that has plated holes.
  const std::string mount_path = TestDataPath("kicad/" + board + ".mount.csv");
  const auto mounts = ByUniqueReference(std::filesystem::exists(mount_path) ? ReadCsvTable(mount_path)
                                                                          : std::vector<std::map<std::string, std::string>>{});
  ASSERT_FALSE(sides.empty());
  Process(board);
  std::set<std::string> expected;
  for (const std::string& designator : Designators()) {
    const auto side = sides.find(designator);
    const auto pad = pads.find(designator);
    if (side == sides.end() || pad == pads.end()) continue;
    bool through_hole = pad->second.at("HasPTH") != "0";
    if (const auto mount = mounts.find(designator); mount != mounts.end())
      through_hole = through_hole && !(mount->second.at("Attr") == "SMD" && std::stoi(mount->second.at("NSMD")) > 0);
    if (side->second.at("Side") == "top" && !through_hole) expected.insert(designator);
  }
  Process(board, 2);  // "Surface Mount - Top Layer"
  std::set<std::string> kept;
  for (const std::string& designator : Designators())
    if (sides.count(designator) && pads.count(designator)) kept.insert(designator);
  EXPECT_EQ(kept, expected);
}

INSTANTIATE_TEST_SUITE_P(RealBoards, KicadBoardSurfaceMount,
                         testing::Values("paracard-template.kicad_pcb", "tomu.kicad_pcb", "TuxCon_Kitty_Rev_A.kicad_pcb",
                                         "LNA915.kicad_pcb", "bms-c1_kicad6.kicad_pcb", "bb-ch340t_RevA.kicad_pcb",
                                         "fomu-pvt.kicad_pcb", "RP2040-PICO-PC_rev_D.kicad_pcb",
                                         "ICE40-1KEVB_Rev_A.kicad_pcb", "throwing-star.kicad_pcb",
                                         "toorcamp2018badge.kicad_pcb"),
                         TestName);

// The card socket (SMD pads and two unplated locating holes), the SMD
// connectors with plated pegs and SMD parts whose library forgot the
// attribute are placed; headers with plated holes that their library calls
// SMD are not.
TEST_F(KicadBoardProcess, SurfaceMountTopLayerOfThePicoBoard) {
  Process("RP2040-PICO-PC_rev_D.kicad_pcb", 2);
  const std::set<std::string> kept = Designators();
  for (const char* placed : {"MICRO_SD1", "U3", "RST1", "QWST1", "HDMI1", "USB1"})
    EXPECT_TRUE(kept.count(placed)) << placed;
  for (const char* left_out : {"UEXT1", "DBG1"}) EXPECT_FALSE(kept.count(left_out)) << left_out;
}
