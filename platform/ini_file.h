// The settings files' text format: a "[Section]" line, then "Name=Value"
// lines. Names are kept verbatim (a name holds anything but "=", CR and LF,
// so "Cost/Component" stays one name, not a group and a name); a value is
// everything after the first "=" up to the line end, with only what a line
// cannot hold escaped: "\\" for a backslash, "\n" for LF, "\r" for CR.
//
// A file is read for one section; its other lines (other sections, text
// before the first section) are kept and written back as they were, so a
// hand-edited file loses nothing but the comments inside our own section.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IniEntry {
  std::string name;
  std::string stored;  // the value as the file holds it, escapes and all
};

struct IniSection {
  std::vector<IniEntry> entries;  // in the file's order, each name once
  std::string before;             // the file's lines before the section, LF-ended
  std::string after;              // the file's other sections after it, LF-ended
};

// Reads the section named `section` out of a whole file. Lines end as in
// every text file (LF, CR LF, CR alone: FindLineEnd), so a line holds no
// CR; leading UTF-8 byte-order marks are skipped, lines
// without "=" are ignored, and a section that appears twice is one section
// (a repeated name keeps its first place and its last value). A file
// without the section gives an empty one.
IniSection ParseIniSection(std::string_view bytes, std::string_view section);

// The whole file again, with LF line ends.
std::string FormatIniSection(const IniSection& ini, std::string_view section);

// Whether a text can be a value's name in a file.
bool IsIniName(std::string_view name);

std::string EscapeIniValue(std::string_view text);
// The text a stored value stands for; nothing when it holds a backslash
// sequence other than the three this format writes.
std::optional<std::string> UnescapeIniValue(std::string_view stored);
