#include "model/classify.h"

#include <climits>
#include <cmath>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/classify_value.h"
#include "model/text_helpers.h"
#include "outputs/field_routines.h"

using classify::JoinPrefixes;
using classify::ReadMicroSignsAsU;
using classify::ShrinkBlankRuns;
using classify::ZenerVoltage;

namespace {

bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// "R12" -> 12, "C1A" -> 1, "J2-3" -> 2, "U$3" -> 0: the letters go, the
// rest is read as atol reads it.
int DesignatorDigits(const std::string& designator) {
  std::string rest;
  for (char c : designator)
    if (!IsLetter(c)) rest.push_back(c);
  const long number = CAtol(rest);
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

void TypeFromDesignatorLetter(T_Component& c, char letter) {
  switch (letter) {
    case 'L': c.ComponentType = "IND"; break;
    case 'R': c.ComponentType = "RES"; break;
    case 'C': c.ComponentType = "CAP"; break;
    case 'D': c.ComponentType = "DIODE"; break;
    case 'Q': c.ComponentType = "NPN"; break;
    case 'U': c.ComponentType = "LOGIC"; break;
    default: break;
  }
}

// A word of a comment is made of letters, digits, "-" and "." (and the
// bytes of UTF-8 letters); everything else stands between words.
bool IsWordCharacter(char c) {
  return IsLetter(c) || IsDigit(c) || c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// The footprint name in the comment ("10K 0805" on 0805) is no part of the
// value. It goes only as a whole word, so "TFC-WPAPR-08-LF" on footprint
// TFC-WPAPR-08 keeps its part number, and never when nothing would be left:
// "ESP32-C3-MINI-1" on the footprint of that name is the part, not "blank".
void RemoveFootprintName(std::string& comment, const std::string& pattern) {
  if (pattern.empty()) return;
  for (size_t at = comment.find(pattern); at != std::string::npos; at = comment.find(pattern, at + 1)) {
    const size_t end = at + pattern.size();
    const bool starts_word = at == 0 || !IsWordCharacter(comment[at - 1]);
    const bool ends_word = end == comment.size() || !IsWordCharacter(comment[end]);
    if (!starts_word || !ends_word) continue;
    std::string rest = comment.substr(0, at) + comment.substr(end);
    if (!TrimText(rest).empty()) comment.swap(rest);
    return;
  }
}

void AppendParts(T_Component& c) {
  if (c.contains_material) c.Comment += " " + c.Material;
  if (c.contains_voltage) c.Comment += " " + c.Voltage;
  if (c.contains_current) c.Comment += " " + c.Current;
  if (c.contains_power) c.Comment += " " + c.Power;
  if (c.contains_percentage) c.Comment += " " + c.Percentage;
}

void BuildNames(T_Component& c) {
  c.ExtendedDesignator = RemoveBlanks(c.Designator + "_" + c.Comment + "_" + c.Pattern);
  c.ValueFootprint = RemoveBlanks(c.Comment + "[" + c.Pattern + "]");
}

}  // namespace

void ClassifyComponent(T_Component& c) {
  c.ID = 0;
  c.is_numeric = false;
  c.Comment_Value = 1e-15f;
  c.contains_comment = c.contains_percentage = c.contains_material = false;
  c.contains_voltage = c.contains_power = c.contains_current = false;
  c.Rotation = std::fmod(c.Rotation, 360.0f);
  c.DesignatorNumber = DesignatorDigits(c.Designator);
  c.Comment = TrimText(c.Comment);

  if (Contains(c.Comment, "FID") || Contains(c.Pattern, "FID")) c.Designator = Format("FID%i", c.DesignatorNumber);
  const char letter = c.Designator.empty() ? '\0' : UpperAscii(c.Designator[0]);
  const bool passive = letter == 'R' || letter == 'C' || letter == 'L';
  RemoveFootprintName(c.Comment, c.Pattern);
  if (passive) ReadMicroSignsAsU(c.Comment);
  ShrinkBlankRuns(c.Comment);
  JoinPrefixes(c.Comment);

  TypeFromDesignatorLetter(c, letter);
  if (c.Comment == "X7R" || c.Comment == "Y5V") c.ComponentType = "PCAP";
  if (c.Comment == "TANT") c.ComponentType = "TCAP";
  if (c.Comment == "COG") c.ComponentType = "CAP";

  // Words such as "CAP 10uF" or part numbers such as "SMD-0805" are kept as
  // they are: no value, no log line.
  if ((!c.Comment.empty() && IsLetter(c.Comment[0])) || Contains(c.Comment, "-")) {
    BuildNames(c);
    return;
  }
  if (Contains(c.Comment, "TANT")) c.ComponentType = "TCAP";
  const bool starts_with_digit = !c.Comment.empty() && IsDigit(c.Comment[0]);
  if (letter == 'Z' && starts_with_digit) {
    c.ComponentType = "ZENER";
    ZenerVoltage(c.Comment);
  }
  if (passive) classify::SplitValueComment(c, letter);

  c.is_numeric = false;
  if (c.Comment.empty()) {
    c.Comment = Form1->CheckBox8->Checked() ? "NF" : "blank";
  } else if (passive && IsDigit(c.Comment[0])) {
    classify::ReadComponentValue(c, Form1->CheckBox20->Checked());
  }
  AppendParts(c);
  LogBoardText(c.Comment);
  BuildNames(c);
}
