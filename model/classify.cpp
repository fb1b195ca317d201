#include "model/classify.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <string_view>
#include <utility>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/classify_value.h"
#include "model/keyed_hash.h"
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
// Read in place: a designator can be a long text shared by many parts.
int DesignatorDigits(const std::string& designator) {
  size_t at = 0;
  // The next character that is not a letter, or NUL at the end (as atol
  // stops at a NUL).
  auto next = [&designator, &at] {
    while (at < designator.size() && IsLetter(designator[at])) ++at;
    return at < designator.size() ? designator[at] : '\0';
  };
  char c = next();
  while (c == ' ' || (c >= '\t' && c <= '\r')) {
    ++at;
    c = next();
  }
  const bool negative = c == '-';
  if (c == '+' || c == '-') {
    ++at;
    c = next();
  }
  constexpr int64_t kPastInt = int64_t{INT_MAX} + 1;
  int64_t number = 0;
  for (; IsDigit(c); ++at, c = next()) number = std::min(number * 10 + (c - '0'), kPastInt);
  if (negative) return static_cast<int>(-number);
  return static_cast<int>(std::min<int64_t>(number, INT_MAX));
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

// The trimmed comment as TrimText gives it, without a copy.
std::string_view TrimmedView(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= 32) ++start;
  return text.substr(start);
}

// What classifying one comment gives a component. It depends only on the
// comment, the footprint name and the designator's first character (and
// the form's options, which stay as they are for a whole run).
struct TextOutcome {
  bool fiducial = false;  // the designator became "FID" and its number
  bool logged = false;    // the comment is a value: it is logged
};
struct ValueClass {
  TextOutcome outcome;
  bool shown_whole = false;  // its log line was written whole once
  T_Component fields;        // ComponentType empty where the comment sets none
  std::string name_tail;     // the extended designator after the designator
};

// The steps that read the comment, the footprint name and the designator's
// first character: the component's comment and parts as classified, and
// its type where the comment or designator sets one. Each value is logged
// after them where the outcome says, and its names built from them.
TextOutcome ClassifyText(T_Component& c) {
  TextOutcome outcome;
  if (Contains(c.Comment, "FID") || Contains(c.Pattern, "FID")) {
    outcome.fiducial = true;
    c.Designator = Format("FID%i", c.DesignatorNumber);
  }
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
  if ((!c.Comment.empty() && IsLetter(c.Comment[0])) || Contains(c.Comment, "-")) return outcome;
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
  outcome.logged = true;
  return outcome;
}

ValueClass ClassifyComment(std::string_view comment, const std::string& pattern, std::string_view designator) {
  ValueClass result;
  T_Component& c = result.fields;
  c.Comment_Value = 1e-15f;
  c.Comment = comment;
  c.Pattern = pattern;
  c.Designator = designator.substr(0, 1);
  result.outcome = ClassifyText(c);
  result.name_tail = RemoveBlanks("_" + c.Comment + "_" + c.Pattern);
  c.ValueFootprint = RemoveBlanks(c.Comment + "[" + c.Pattern + "]");
  return result;
}

// The component takes what its comment's classification gives.
void ApplyClass(T_Component& c, ValueClass& result) {
  const T_Component& f = result.fields;
  c.ID = 0;
  c.Rotation = std::fmod(c.Rotation, 360.0f);
  c.DesignatorNumber = DesignatorDigits(c.Designator);
  if (result.outcome.fiducial) c.Designator = Format("FID%i", c.DesignatorNumber);
  c.Comment = f.Comment;
  if (!f.ComponentType.empty()) c.ComponentType = f.ComponentType;
  c.Comment_Value = f.Comment_Value;
  c.is_numeric = f.is_numeric;
  c.contains_comment = f.contains_comment;
  c.contains_percentage = f.contains_percentage;
  c.contains_material = f.contains_material;
  c.contains_voltage = f.contains_voltage;
  c.contains_power = f.contains_power;
  c.contains_current = f.contains_current;
  if (f.contains_material) c.Material = f.Material;
  if (f.contains_voltage) c.Voltage = f.Voltage;
  if (f.contains_current) c.Current = f.Current;
  if (f.contains_power) c.Power = f.Power;
  if (f.contains_percentage) c.Percentage = f.Percentage;
  if (result.outcome.logged) {
    // A long value that many parts share is shown whole once.
    LogBoardText(result.shown_whole ? RepeatedText(c.Comment) : c.Comment);
    result.shown_whole = true;
  }
  c.ExtendedDesignator = RemoveBlanks(c.Designator) + result.name_tail;
  c.ValueFootprint = f.ValueFootprint;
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
  c.Comment = TrimText(std::move(c.Comment));
  if (ClassifyText(c).logged) LogBoardText(c.Comment);
  BuildNames(c);
}

void ClassifyEachComponent(std::list<T_Component>& components) {
  // A comment and footprint name this short cost a part no more than a
  // look-up would; longer ones are keyed by the designator's first
  // character (0 for none, which classifies alike), the footprint name and
  // the comment, so that a long value copied into thousands of parts is
  // worked out once.
  constexpr size_t kWorkedOutEachTime = 64;
  KeyedTextMap<ValueClass> classes;
  std::string key;
  for (T_Component& c : components) {
    const std::string_view comment = TrimmedView(c.Comment);
    if (comment.size() + c.Pattern.size() <= kWorkedOutEachTime) {
      ClassifyComponent(c);
      continue;
    }
    key.assign(1, c.Designator.empty() ? '\0' : c.Designator[0]);
    key += std::to_string(c.Pattern.size()) + ':' + c.Pattern;
    key += comment;
    auto found = classes.find(key);
    if (found == classes.end()) found = classes.emplace(key, ClassifyComment(comment, c.Pattern, c.Designator)).first;
    ApplyClass(c, found->second);
  }
}
