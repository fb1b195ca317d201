/*
 * Printf-style formatting and number reading use one C locale, made on first use: FormatV switches
 * the thread to it through CLocaleScope, and the strto wrappers pass it directly. FastFormat
 * parses simple forms itself and sends %f to AppendFixed; for any other form it hands a copy of
 * the arguments to FormatV. AppendFixed tries an exact integer route for float values, then
 * to_chars, then printf.
 */
#include "model/c_format.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <vector>

namespace {
locale_t CLocale() {
  // Made once, on the first call, and kept for the whole process; the null base asks for a fresh
  // locale object.
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c_locale;
}
}  // namespace

// uselocale returns the thread's previous locale, which is kept here and restored by the
// destructor; other threads keep their own.
CLocaleScope::CLocaleScope() : previous_(uselocale(CLocale())) {}
CLocaleScope::~CLocaleScope() { uselocale(static_cast<locale_t>(previous_)); }

std::string FormatV(const char* format, va_list args) {
  CLocaleScope c_locale;
  char small[256];
  va_list copy;
  // The first vsnprintf consumes its va_list, so it works on a copy and leaves args for the second
  // pass.
  va_copy(copy, args);
  const int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (needed < 0) return {};
  // needed excludes the NUL, so 255 characters fit the 256-byte buffer and 256 go to the heap.
  if (static_cast<size_t>(needed) < sizeof small) return std::string(small, static_cast<size_t>(needed));
  std::vector<char> big(static_cast<size_t>(needed) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  return std::string(big.data(), static_cast<size_t>(needed));
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return text;
}

double CStrtod(const char* text, char** end) { return strtod_l(text, end, CLocale()); }
double CAtof(const std::string& text) { return strtod_l(text.c_str(), nullptr, CLocale()); }
long CStrtol(const char* text, char** end, int base) { return strtol_l(text, end, base, CLocale()); }
long CAtol(const std::string& text) { return strtol_l(text.c_str(), nullptr, 10, CLocale()); }

namespace {

// Most values written are floats of the model. A float times 10^0 to 10^4
// is exact in a double, so rounding it to the nearest integer (ties to
// even, as printf rounds an exact tie) gives printf's digits without its
// cost: traces of large boards hold millions of them. False when the value
// is not such a float.
bool AppendFloatFixed(std::string& text, double value, int width, int precision) {
  static constexpr double kTens[] = {1, 10, 100, 1000, 10000};
  // Only 0 to 4 places have a table entry; the bound keeps scaled below 1e14, inside uint64_t, and
  // turns away NaN and infinity.
  if (precision < 0 || precision > 4 || !(std::fabs(value) < 1e10)) return false;
  // A double such as 0.1 fails the round trip through float, so only model floats take this route.
  if (static_cast<double>(static_cast<float>(value)) != value) return false;
  // In the default rounding mode, 2.125f at 2 places scales to 212.5, which rounds to even as 212
  // and prints 2.12, as printf does.
  const double scaled = std::nearbyint(value * kTens[precision]);
  auto units = static_cast<uint64_t>(std::fabs(scaled));
  char digits[32];
  char* const end = digits + sizeof digits;
  char* p = end;
  // Digits are written backwards from the buffer's end: the fractional ones, then the point, then
  // at least one integer digit.
  for (int i = 0; i < precision; ++i, units /= 10) *--p = static_cast<char>('0' + units % 10);
  if (precision > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units > 0);
  // signbit rather than value < 0, so -0.001f at 2 places prints -0.00, as printf does.
  if (std::signbit(value)) *--p = '-';
  const int length = static_cast<int>(end - p);
  if (length < width) text.append(static_cast<size_t>(width - length), ' ');
  text.append(p, static_cast<size_t>(length));
  return true;
}

}  // namespace

void AppendFixed(std::string& text, double value, int width, int precision) {
  if (AppendFloatFixed(text, value, width, precision)) return;
  char digits[400];
  // When the text does not fit the 400 bytes, to_chars reports an error and Format writes it
  // instead.
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
  if (result.ec != std::errc()) {
    text += Format("%*.*f", width, precision, value);
    return;
  }
  const int length = static_cast<int>(result.ptr - digits);
  if (length < width) text.append(static_cast<size_t>(width - length), ' ');
  text.append(digits, static_cast<size_t>(length));
}

namespace {

// One converted field, placed by the field's width and "-" flag.
void AppendField(std::string& text, const char* field, size_t length, int width, bool left) {
  // Width 8 and a 5-character field give 3 blanks, placed after the field when it is left-aligned;
  // a field wider than the width gets none.
  const size_t fill = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
  if (!left) text.append(fill, ' ');
  text.append(field, length);
  if (left) text.append(fill, ' ');
}

// Appends the conversions of `format` to `text`; false when the form holds
// something this does not convert (the caller then uses printf).
bool AppendFastFormat(std::string& text, const char* format, va_list args) {
  char digits[512];
  const char* p = format;
  while (*p) {
    const char* percent = std::strchr(p, '%');
    if (!percent) {
      text.append(p);
      break;
    }
    text.append(p, static_cast<size_t>(percent - p));
    p = percent + 1;
    if (*p == '%') {
      text += '%';
      ++p;
      continue;
    }
    bool left = false;
    for (; *p == '-'; ++p) left = true;
    // Zero padding, sign and alternate flags and star widths send the whole form to printf.
    if (*p == '0' || *p == '+' || *p == ' ' || *p == '#' || *p == '*') return false;
    int width = 0;
    for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
    int precision = -1;
    if (*p == '.') {
      ++p;
      if (*p == '*') return false;
      precision = 0;
      for (; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + (*p - '0');
    }
    int longs = 0;
    for (; *p == 'l'; ++p) ++longs;
    switch (*p++) {
      case 'i':
      case 'd': {
        if (precision >= 0) return false;
        // One l reads a long, two or more a long long, and none an int; an h form reaches the
        // default case and goes to printf.
        const long long value = longs >= 2 ? va_arg(args, long long) : longs == 1 ? va_arg(args, long) : va_arg(args, int);
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        AppendField(text, digits, static_cast<size_t>(result.ptr - digits), width, left);
        break;
      }
      case 'f': {
        if (longs) return false;
        const double value = va_arg(args, double);
        const size_t start = text.size();
        // A left-aligned field is written unpadded and padded afterwards; precision defaults to 6,
        // as in printf.
        AppendFixed(text, value, left ? 0 : width, precision < 0 ? 6 : precision);
        const size_t length = text.size() - start;
        if (left && static_cast<size_t>(width) > length) text.append(static_cast<size_t>(width) - length, ' ');
        break;
      }
      case 's': {
        if (longs) return false;
        const char* value = va_arg(args, const char*);
        size_t length = std::strlen(value);
        if (precision >= 0 && static_cast<size_t>(precision) < length) length = static_cast<size_t>(precision);
        AppendField(text, value, length, width, left);
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

std::string FastFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The fast pass consumes args, so on failure the untouched copy feeds FormatV and its text
  // replaces the partial one.
  va_copy(copy, args);
  std::string text;
  // Room for the line at once: a record line grown field by field would
  // move to a larger buffer several times.
  text.reserve(std::strlen(format) + 64);
  if (!AppendFastFormat(text, format, args)) text = FormatV(format, copy);
  va_end(copy);
  va_end(args);
  return text;
}
