// printf-style formatting and number reading that always use the C locale
// ("." as decimal point), whatever locale the user or the toolkit set:
// machine files and logs must not change with the desktop's language.
#pragma once

#include <cstdarg>
#include <string>

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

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
