#include "model/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/units.h"

namespace {
// Codes 0-32 only: bytes 128-255 are UTF-8 ("µ", "Ω") and must survive.
bool IsLeadingFiller(char c) { return static_cast<unsigned char>(c) <= 32; }

bool IsSexprDelimiter(char c) { return c == ' ' || c == '(' || c == ')'; }

// Where `c` first stands in text[from, end), or `end` when it does not.
size_t FindByte(std::string_view text, char c, size_t from, size_t end) {
  if (from >= end) return end;
  const void* hit = std::memchr(text.data() + from, c, end - from);
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : end;
}

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string ReplaceChars(std::string text, const char* from, char to) {
  for (char& c : text) {
    for (const char* f = from; *f; ++f) {
      if (c == *f) c = to;
    }
  }
  return text;
}

std::string RemoveChars(std::string text, const char* which) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    bool drop = false;
    for (const char* w = which; *w; ++w) drop = drop || c == *w;
    if (!drop) kept += c;
  }
  return kept;
}

// Splits at the first blank of the trimmed line; the rest keeps the blank.
std::string TakeWordBeforeBlank(std::string& line) {
  line = TrimLeftText(std::move(line));
  const size_t blank = line.find(' ');
  std::string word;
  if (blank == std::string::npos) {
    word.swap(line);
  } else {
    word = line.substr(0, blank);
    line.erase(0, blank);
  }
  return word;
}

long ignored_line_count = 0;
}  // namespace

std::string_view LeadingDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return {};
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && IsDigit(text[e])) {
      while (e < text.size() && IsDigit(text[e])) ++e;
      i = e;
    }
  }
  return text.substr(start, i - start);
}

std::string TrimLeftText(std::string text) {
  size_t start = 0;
  while (start < text.size() && IsLeadingFiller(text[start])) ++start;
  text.erase(0, start);
  return text;
}

std::string TrimRightText(std::string text) {
  const size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

std::string TrimText(std::string text) { return TrimLeftText(TrimRightText(std::move(text))); }

std::string_view TrimBlanksAndTabs(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string NextWord(std::string& line) {
  if (line.size() > kNextWordLimit) {
    LogLine("Warning: Line to Long from this file");
    std::string word;
    word.swap(line);
    return word;
  }
  return TakeWordBeforeBlank(line);
}

std::string SplitFirstWord(std::string& line) { return TakeWordBeforeBlank(line); }

std::string TakeQuotedText(std::string& line) {
  line = TrimLeftText(std::move(line));
  if (line.empty() || line[0] != '"') return {};
  const size_t close = line.find('"', 1);
  std::string text;
  if (close == std::string::npos) {
    text = line.substr(1);
    line.clear();
  } else {
    text = line.substr(1, close - 1);
    line.erase(0, close + 1);
  }
  return text;
}

size_t SexprClosingQuote(std::string_view text, size_t open) {
  // One pass: memchr runs through plain texts to the next quote, and only
  // the backslashes before it are looked at. A run of escapes is walked
  // byte by byte, and the quote is looked for again only past one that a
  // backslash escaped. Searching the rest of the text for a quote after
  // every backslash would make a text of n escaped backslashes cost n times
  // its length.
  size_t i = open + 1;
  size_t close = FindByte(text, '"', i, text.size());
  while (i < close) {
    i = FindByte(text, '\\', i, close);
    while (i < close && text[i] == '\\') i += 2;
    if (i > close) close = FindByte(text, '"', i, text.size());
  }
  return close < text.size() ? close : std::string_view::npos;
}

std::string SexprText(std::string_view quoted) {
  // Plain runs are copied whole; a run of escapes is read byte by byte into
  // the text, which is never longer than what it is read from.
  std::string text(quoted.size(), '\0');
  char* out = text.data();
  const size_t n = quoted.size();
  for (size_t i = 0; i < n;) {
    const size_t backslash = FindByte(quoted, '\\', i, n);
    std::memcpy(out, quoted.data() + i, backslash - i);
    out += backslash - i;
    i = backslash;
    while (i + 1 < n && quoted[i] == '\\' && (quoted[i + 1] == '\\' || quoted[i + 1] == '"')) {
      *out++ = quoted[i + 1];
      i += 2;
    }
    // Any other backslash stays; what follows it is no backslash.
    if (i < n && quoted[i] == '\\') *out++ = quoted[i++];
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

std::string NextSexprToken(std::string& line) {
  line = TrimLeftText(std::move(line));
  if (line.empty()) return {};
  if (line[0] == '"') {
    // An unclosed quote takes the rest of the line.
    const size_t close = std::min(SexprClosingQuote(line, 0), line.size());
    std::string text = SexprText(std::string_view(line).substr(1, close - 1));
    line.erase(0, close + 1);
    return text;
  }
  size_t end = 0;
  while (end < line.size() && !IsSexprDelimiter(line[end])) ++end;
  std::string token = line.substr(0, end);
  line.erase(0, end);
  return token;
}

std::string TakeTangoQuoted(std::string& line) {
  line = TrimLeftText(std::move(line));
  if (line.empty()) return {};
  if (line[0] == '"') line.erase(0, 1);
  const size_t close = line.find('"');
  if (close == std::string::npos) return line;  // the line keeps its text
  std::string text = line.substr(0, close);
  line.erase(0, close + 1);
  return text;
}

std::string RemoveQuotes(std::string text) { return RemoveChars(std::move(text), "\""); }
std::string RemoveBrackets(std::string text) { return RemoveChars(std::move(text), "()"); }
std::string OpenBracketToBlank(std::string text) { return ReplaceChars(std::move(text), "(", ' '); }
std::string UnderscoreToBlank(std::string text) { return ReplaceChars(std::move(text), "_", ' '); }
std::string BracketsToBlank(std::string text) { return ReplaceChars(std::move(text), "()", ' '); }

// Library-qualified names have one ":"; with more, everything after the
// first is the name (the old rebuild reversed the parts: 'a:b:c:d' gave
// 'd:c:b').
void StripLibraryPrefix(std::string& text) {
  const size_t colon = text.find(':');
  if (colon != std::string::npos) text.erase(0, colon + 1);
}

void CutAtLastUnderscore(std::string& text) {
  const size_t underscore = text.rfind('_');
  if (underscore != std::string::npos) text.erase(underscore);
}

int TextToInt(const std::string& text) {
  const long value = CStrtol(text.c_str(), nullptr, 0);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(value);
}

// CAD numbers are short ("-12.7", "0.254"): up to 15 digits without an
// exponent they are an exact integer over an exact power of ten, and one
// division rounds that correctly, as strtod would; they are read in the
// same pass that finds them. Others go to from_chars, which reads in the C
// locale and rounds correctly too (it takes no "+" sign).
namespace {
constexpr double kDecimalTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The sign, digits and point from text[i] on, read in one pass.
struct DecimalScan {
  bool negative = false;
  uint64_t digits = 0;
  int count = 0, decimals = -1;
  size_t end = 0;  // the first byte after them
  // Up to 15 digits: an exact integer over an exact power of ten.
  bool Short() const { return count > 0 && count <= 15; }
  double Value() const {
    const double value = static_cast<double>(digits) / kDecimalTens[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
  }
};

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Whole part, then the fraction after a point, each in a tight loop.
inline __attribute__((always_inline)) DecimalScan ScanDecimal(std::string_view text, size_t i) {
  DecimalScan scan;
  const size_t n = text.size();
  scan.negative = i < n && text[i] == '-';
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  uint64_t digits = 0;
  const size_t whole_start = i;
  for (; i < n && IsDigit(text[i]); ++i) digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
  scan.count = static_cast<int>(i - whole_start);
  if (i < n && text[i] == '.') {
    const size_t fraction_start = ++i;
    for (; i < n && IsDigit(text[i]); ++i) digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
    scan.decimals = static_cast<int>(i - fraction_start);
    scan.count += scan.decimals;
  }
  scan.digits = digits;
  scan.end = i;
  return scan;
}
}  // namespace

double TextToDouble(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  const DecimalScan scan = ScanDecimal(text, i);
  if (scan.count == 0) {
    double word = 0;
    return ReadNonFiniteWord(text, word) ? word : 0;
  }
  const bool exponent = scan.end < text.size() && (text[scan.end] == 'e' || text[scan.end] == 'E');
  if (!exponent && scan.Short()) return scan.Value();
  std::string_view number = LeadingDecimal(text);
  if (number[0] == '+') number.remove_prefix(1);
  double value = 0;
  const std::from_chars_result result = std::from_chars(number.data(), number.data() + number.size(), value);
  // Out of range: strtod's answer, an infinity of the number's sign or 0.
  if (result.ec == std::errc::result_out_of_range) return CStrtod(std::string(number).c_str(), nullptr);
  return value;
}

bool ReadPlainDecimal(std::string_view text, double& value) {
  const DecimalScan scan = ScanDecimal(text, 0);
  if (!scan.Short()) return false;
  for (size_t i = scan.end; i < text.size(); ++i)
    if (text[i] != ')') return false;
  value = scan.Value();
  return true;
}

bool ReadNonFiniteWord(std::string_view text, double& value) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Lengths of a board are numbers nearly always: leave them at once.
  if (i == text.size() || (UpperAscii(text[i]) != 'N' && UpperAscii(text[i]) != 'I')) return false;
  size_t end = i;
  auto in_word = [](char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; };
  constexpr size_t kLongest = 14;  // "infinityinches"
  while (end < text.size() && end - i <= kLongest && in_word(text[end])) ++end;
  if (end - i > kLongest) return false;
  const std::string word = UpperText(std::string(text.substr(i, end - i)));
  // A program that prints its lengths with the unit glued on ("%fmm") writes
  // "nanmm" or "-infmil" for a number gone bad.
  auto is = [&word](std::string_view name) {
    if (!word.starts_with(name)) return false;
    const std::string_view unit = std::string_view(word).substr(name.size());
    return unit.empty() || unit == "MM" || unit == "MIL" || unit == "MILS" || unit == "INCH" || unit == "INCHES" ||
           unit == "IN";
  };
  if (is("NAN")) {
    value = std::numeric_limits<double>::quiet_NaN();
  } else if (is("INF") || is("INFINITY")) {
    value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  } else {
    return false;
  }
  return true;
}

float TextToFloat(std::string_view text) { return StoreAsFloat(TextToDouble(text), text); }

void TraceLine(OutputFile& trace, std::string_view text) { trace.WriteLine(text); }

// Readers call this for every line they pass over; the count is kept for
// debugging sessions only and is shown nowhere.
void CountIgnoredLine(OutputFile& trace, std::string_view line) { ++ignored_line_count; }
