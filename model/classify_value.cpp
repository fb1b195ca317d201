#include "model/classify_value.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/classify.h"

namespace classify {
namespace {

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// A power rating written as a fraction, "1/16W" or "1/4W": digits that
// begin a word, the "/", digits and "W". Cut at its "/", it once printed
// as "16W" or "4W", a rating the part does not have.
bool IsPowerFractionSlash(const std::string& t, size_t slash) {
  size_t start = slash;
  while (start > 0 && IsDigit(t[start - 1])) --start;
  if (start == slash) return false;
  if (start > 0 && !IsOneOf(t[start - 1], " \t/\\_,")) return false;
  size_t end = slash + 1;
  while (end < t.size() && IsDigit(t[end])) ++end;
  return end > slash + 1 && end < t.size() && t[end] == 'W';
}

// "/", "\\", "_" and "," part the words of a value; a comma between digits
// is a decimal comma and stays, and so does the "/" of a power fraction.
bool IsSeparatorAt(const std::string& t, size_t j) {
  const char c = t[j];
  if (c == '/') return !IsPowerFractionSlash(t, j);
  if (c == '\\' || c == '_') return true;
  if (c != ',') return false;
  const bool between_digits = j > 0 && IsDigit(t[j - 1]) && j + 1 < t.size() && IsDigit(t[j + 1]);
  return !between_digits;
}

// "100 OHMS" -> "100  ": every O starts a three-character ohm word that
// becomes one blank, and an S right after it goes too. Built in one pass:
// a comment can be as long as a line of the board file.
void RemoveOhmWords(T_Component& c) {
  if (!Contains(UpperText(c.Comment), "OHM")) return;
  c.ComponentType = "RES";
  const std::string& t = c.Comment;
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    if (t[i] != 'O' && t[i] != 'o') {
      out.push_back(t[i++]);
      continue;
    }
    out.push_back(' ');
    i = std::min(i + 3, t.size());
    if (i < t.size() && (t[i] == 'S' || t[i] == 's')) ++i;
  }
  c.Comment.swap(out);
}

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) tokens.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

// Sorts each token into the value or one of the parts (see ValueChoice for
// which token is the value).
std::string TakeValueAndParts(T_Component& c) {
  ValueChoice value(c.Pattern);
  for (const std::string& t : Tokens(c.Comment)) {
    if (t == "CAP") c.ComponentType = "CAP";
    const std::string upper = UpperText(t);
    if (IsMaterialWord(upper)) {
      if (!c.contains_material) {
        c.contains_material = true;
        c.Material = upper;
      }
    } else if (Contains(t, "%")) {
      c.contains_percentage = true;
      c.Percentage = t;
    } else if (HasAnyOf(t, "FHPpNnUu") || HasAnyOf(t, "KkMmRr")) {
      if (value.OfferCandidate(t)) c.contains_comment = true;
    } else if (HasAnyOf(t, "Vv")) {
      c.contains_voltage = true;
      c.Voltage = upper;
    } else if (Contains(t, "W")) {
      c.contains_power = true;
      c.Power = t;
    } else if (Contains(t, "A")) {
      c.contains_current = true;
      c.Current = t;
    } else if (!HasLetter(t)) {
      value.OfferBareNumber(t);
    }
  }
  return value.Value();
}

// The unit letter names the type; a letter between digits is the decimal
// point: "4K7" -> "4.7K", "4u7F" -> "4.7uF".
void ApplyUnitLetter(T_Component& c) {
  std::string& t = c.Comment;
  size_t p = t.size();
  for (size_t i = 0; i < t.size(); ++i) {
    const char u = UpperAscii(t[i]);
    if (u == 'F' || u == 'H' || u == 'O') {
      c.ComponentType = u == 'F' ? "CAP" : u == 'H' ? "IND" : "RES";
      p = i;
      break;
    }
  }
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (!IsLetter(t[i]) || !IsDigit(t[i + 1])) continue;
    const char letter = t[i];
    t[i] = '.';
    t.insert(p, 1, letter);
    break;
  }
}

double PrefixMultiplier(const std::string& text) {
  if (text.empty()) return 1;
  size_t i = 0;
  while (i < text.size() && (IsDigit(text[i]) || text[i] == '.' || text[i] == ',')) ++i;
  const char selector = i < text.size() ? text[i] : text.back();
  switch (selector) {
    case 'p': case 'P': return 1e-12;
    case 'n': case 'N': return 1e-9;
    case 'u': case 'U': return 1e-6;
    case 'm': return 1e-3;
    case 'k': case 'K': return 1e3;
    case 'M': return 1e6;
    default: return 1;
  }
}

}  // namespace

void ReadMicroSignsAsU(std::string& text) {
  static constexpr std::string_view kMicroSigns[] = {"\xC2\xB5", "\xCE\xBC"};
  if (text.find_first_of("\xC2\xCE") == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string_view rest = std::string_view(text).substr(i);
    if (rest.substr(0, 2) == kMicroSigns[0] || rest.substr(0, 2) == kMicroSigns[1]) {
      out.push_back('u');
      i += 2;
    } else {
      out.push_back(text[i++]);
    }
  }
  text.swap(out);
}

bool IsMaterialWord(const std::string& upper) {
  if (upper == "X7R" || upper == "Y5V" || !HasDigit(upper)) return true;
  if (upper == "C0G" || upper == "NP0") return true;
  // The class 2 ceramic codes: low temperature, high temperature, change.
  return upper.size() == 3 && IsOneOf(upper[0], "XYZ") && upper[1] >= '4' && upper[1] <= '9' &&
         IsOneOf(upper[2], "PRSTUV");
}

// The footprint name's digit groups of four or more digits are its package
// sizes: 0402 and 0603 in R_0402_0603Metric, not the 5 of 5MIL.
ValueChoice::ValueChoice(const std::string& footprint) {
  constexpr size_t kShortestPackageSize = 4;
  for (size_t start = 0; start < footprint.size();) {
    if (!IsDigit(footprint[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < footprint.size() && IsDigit(footprint[end])) ++end;
    if (end - start >= kShortestPackageSize) package_sizes_.insert(footprint.substr(start, end - start));
    start = end;
  }
}

bool ValueChoice::OfferCandidate(const std::string& word) {
  if (has_candidate_) return false;
  candidate_ = word;
  has_candidate_ = true;
  return true;
}

void ValueChoice::OfferBareNumber(const std::string& word) {
  if (has_bare_number_ || package_sizes_.count(word)) return;
  bare_number_ = word;
  has_bare_number_ = true;
}

void ShrinkBlankRuns(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')) out.push_back(text[i]);
  text.swap(out);
}

void SeparateParts(std::string& t, char letter) {
  std::string out;
  out.reserve(t.size() + t.size() / 2);
  for (size_t j = 0; j < t.size(); ++j) {
    const char b = UpperAscii(t[j]);
    const char n = j + 1 < t.size() ? UpperAscii(t[j + 1]) : '\0';
    const bool n_digit = IsDigit(n);
    const bool n_xyt = IsOneOf(n, "XYT");
    out.push_back(IsSeparatorAt(t, j) ? ' ' : t[j]);
    if (IsOneOf(b, "FH%VWGA?") && (n_digit || n_xyt)) out.push_back(' ');
    if (b == 'R' && n_digit && letter == 'C') out.push_back(' ');
    if (IsOneOf(n, "CXYT") && IsDigit(b) && letter == 'C') out.push_back(' ');
    if (IsOneOf(b, "%VWA") && n_digit && letter == 'R') out.push_back(' ');
  }
  t.swap(out);
}

void JoinPrefixes(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? UpperAscii(text[i + 1]) : '\0';
    const bool prefix = next == 'P' || next == 'N' || next == 'M' || next == 'U' || next == 'K';
    if (!(IsCSpace(text[i]) && prefix)) out.push_back(text[i]);
  }
  text.swap(out);
}

void ZenerVoltage(std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != 'V' || !IsDigit(text[i + 1])) continue;
    text[i] = '.';
    text.insert(i + 2, 1, 'V');
    return;
  }
}

void SplitValueComment(T_Component& c, char letter) {
  RemoveOhmWords(c);
  SeparateParts(c.Comment, letter);
  ShrinkBlankRuns(c.Comment);
  c.Comment = TakeValueAndParts(c);
  ApplyUnitLetter(c);
}

void ReadComponentValue(T_Component& c, bool code_rule) {
  c.is_numeric = true;
  double multiplier = 1;
  // The code rule only reads a trailing digit: "10K" keeps its prefix
  // reading, where a non-letter such as "." or "%" used to give a power of
  // ten from its character code.
  if (code_rule && !c.Comment.empty() && IsDigit(c.Comment.back())) {
    multiplier = std::pow(10.0, c.Comment.back() - '0');
    c.Comment.pop_back();
    if (!c.Designator.empty() && c.Designator[0] == 'C') multiplier *= 1e-12;  // the code counts picofarads
  } else {
    multiplier = PrefixMultiplier(c.Comment);
  }
  c.Comment_Value = static_cast<float>(CAtof(c.Comment) * multiplier);
  c.Comment = ValueNormalForm(c.Comment_Value);
}

}  // namespace classify

std::string ValueNormalForm(float value) {
  struct Band {
    float below;
    char prefix;
    double divisor;
  };
  static constexpr Band kBands[] = {
      {-12, ' ', 1}, {-9, 'p', 1e-12}, {-6, 'n', 1e-9}, {-3, 'u', 1e-6}, {0, 'm', 1e-3},
      {3, ' ', 1},   {6, 'k', 1e3},    {9, 'M', 1e6},   {12, 'G', 1e9},
  };
  // The exponent is rounded to single precision on purpose: 1e-6 read from
  // "1u" then lands on exactly -6 and prints as " 1.00u".
  const float exponent = static_cast<double>(value) > 1e-14 ? static_cast<float>(std::log10(static_cast<double>(value))) : 0.0f;
  char prefix = ' ';
  double divisor = 1;
  for (const Band& band : kBands) {
    if (exponent < band.below) {
      prefix = band.prefix;
      divisor = band.divisor;
      break;
    }
  }
  const float scaled = static_cast<float>(static_cast<double>(value) / divisor);
  return Format("%5.2f", static_cast<double>(scaled)) + prefix;
}
