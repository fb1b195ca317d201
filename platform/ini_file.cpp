#include "platform/ini_file.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Blanks around a section header, CR included: a header line ending in
// CR CR LF is written back as CR LF, and must be the same header then.
std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The name inside a "[Name]" line; nothing for any other line. A line with
// "=" is a value even when it is bracketed, so a value's name may start with
// "[" without turning into a section.
std::optional<std::string_view> SectionHeader(std::string_view line) {
  if (line.find('=') != std::string_view::npos) return std::nullopt;
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return std::nullopt;
  return trimmed.substr(1, trimmed.size() - 2);
}

}  // namespace

IniSection ParseIniSection(std::string_view bytes, std::string_view section) {
  // Every mark, not just one: a second one kept in the text before the
  // section would be taken for the first when the file is read again.
  while (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  IniSection ini;
  bool seen = false, inside = false;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (const auto header = SectionHeader(line)) {
      inside = *header == section;
      seen = seen || inside;
      if (inside) continue;
    }
    if (!inside) {
      std::string& kept = seen ? ini.after : ini.before;
      kept.append(line).push_back('\n');
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, equals);
    const std::string_view stored = line.substr(equals + 1);
    // A CR left inside the line (a lone one, or one of two before the LF)
    // is nothing this format writes: such a name could never be looked up,
    // and such a value would not read back the same once written again.
    if (!IsIniName(name) || stored.find('\r') != std::string_view::npos) continue;
    const auto same = std::find_if(ini.entries.begin(), ini.entries.end(),
                                   [&](const IniEntry& entry) { return entry.name == name; });
    if (same != ini.entries.end())
      same->stored = stored;
    else
      ini.entries.push_back({std::string(name), std::string(stored)});
  }
  return ini;
}

std::string FormatIniSection(const IniSection& ini, std::string_view section) {
  std::string text = ini.before;
  text.append("[").append(section).append("]\n");
  for (const IniEntry& entry : ini.entries) text.append(entry.name).append("=").append(entry.stored).push_back('\n');
  text += ini.after;
  return text;
}

bool IsIniName(std::string_view name) { return name.find_first_of("=\r\n") == std::string_view::npos; }

std::string EscapeIniValue(std::string_view text) {
  std::string stored;
  stored.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\': stored += "\\\\"; break;
      case '\n': stored += "\\n"; break;
      case '\r': stored += "\\r"; break;
      default: stored += c;
    }
  }
  return stored;
}

std::optional<std::string> UnescapeIniValue(std::string_view stored) {
  std::string text;
  text.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] != '\\') {
      text += stored[i];
      continue;
    }
    if (++i == stored.size()) return std::nullopt;
    switch (stored[i]) {
      case '\\': text += '\\'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      default: return std::nullopt;
    }
  }
  return text;
}
