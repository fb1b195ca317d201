#include "model/c_format.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {
locale_t CLocale() {
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c_locale;
}
}  // namespace

CLocaleScope::CLocaleScope() : previous_(uselocale(CLocale())) {}
CLocaleScope::~CLocaleScope() { uselocale(static_cast<locale_t>(previous_)); }

std::string FormatV(const char* format, va_list args) {
  CLocaleScope c_locale;
  char small[256];
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (needed < 0) return {};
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
