#include "platform/ini_file.h"

#include <algorithm>

#include "model/text_file.h"
#include "model/text_helpers.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The name inside a "[Name]" line; nothing for any other line. A line with
// "=" is a value even when it is bracketed, so a value's name may start with
// "[" without turning into a section.
std::optional<std::string_view> SectionHeader(std::string_view line) {
  if (line.find('=') != std::string_view::npos) return std::nullopt;
  const std::string_view trimmed = TrimBlanksAndTabs(line);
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
    const LineEnd end = FindLineEnd(bytes, start);
    const std::string_view line = bytes.substr(start, end.text_end - start);
    start = end.next;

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
    if (!IsIniName(name)) continue;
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
