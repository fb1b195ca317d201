// printf-style formatting and number reading that always use the C locale
// ("." as decimal point), whatever locale the user or the toolkit set:
// machine files and logs must not change with the desktop's language.
#pragma once

#include <cstdarg>
#include <string>

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

// The same text as Format, with the conversions a machine record line uses
// ("%s", "%i", "%d", "%lli" and "%f" with the "-" flag, width and
// precision) made without printf: writers format millions of numbers, and
// printf's float conversion was most of their time. A form with any other
// conversion or flag is handed to Format whole.
std::string FastFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of printf's "%<width>.<precision>f" in the C locale, made
// without printf: the lists and pad files print millions of coordinates,
// and printf's float conversion was most of their time. Same digits, same
// rounding.
void AppendFixed(std::string& text, double value, int width, int precision);

// strtod / atof / strtol in the C locale.
double CStrtod(const char* text, char** end);
double CAtof(const std::string& text);
long CStrtol(const char* text, char** end, int base);
long CAtol(const std::string& text);

// Runs the next calls on this thread in the C locale, restoring the previous
// one on scope exit (for sscanf and other calls that read LC_NUMERIC).
class CLocaleScope {
 public:
  CLocaleScope();
  ~CLocaleScope();
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  void* previous_;
};
