// Schematic sheets for the PROCESS benchmarks: EESchema's, and Protel's
// and Altium's text sheets, written into a scratch folder of their own.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline const std::string kEeschemaHeader =
    "EESchema Schematic File Version 2  date Sun Jun  9 23:35:01 2013\nLIBS:device\nEELAYER 27 0\nEELAYER END\n";

inline std::filesystem::path BenchFolder(const char* name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvantel_" + std::string(name) + "_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

inline void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Part(const std::string& designator) {
  return "$Comp\nL R " + designator + "\nU 1 1 5A000001\nF 0 \"" + designator + "\" V 0 0 50 0000 C CNN\n$EndComp\n";
}

// A sheet block naming `file` under the time stamp `stamp`.
inline std::string SheetBlock(const std::string& file, const std::string& stamp = "5B000001") {
  return "$Sheet\nU " + stamp + "\nF1 \"" + file + "\" 60\n$EndSheet\n";
}

// Protel's and Altium's text sheets: a head with WEIGHT=3 for Altium (the
// records of one part and one sheet), a part with a comment, a sheet named.
struct TextSheets {
  bool altium;
  std::string Extension() const { return altium ? ".SchDoc" : ".sch"; }
  std::string Head() const {
    return altium ? "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n|WEIGHT=3\r\n"
                  : "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0\nSheet\n";
  }
  std::string Tail() const { return altium ? "" : "EndSheet\n"; }
  std::string Part(const std::string& designator) const {
    return altium ? "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=" + designator +
                        "\r\n|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=1k\r\n"
                  : " Part 420 340 0 0 1 0 0 'RES2' 'AXIAL0.4'\n  Designator 430 350 0 0 0 0 0 '" + designator +
                        "'\n  PartType 430 330 0 0 0 0 0 '1k'\n";
  }
  std::string Sheet(const std::string& file) const {
    return altium ? "|RECORD=33|TEXT=" + file + "\r\n"
                  : " SheetSymbol 1\n  SheetFileName 0 '" + file + "'\n EndSheetSymbol\n";
  }
};

inline const TextSheets kProtelSheets{false};

// Protel sheets s0 .. s`levels - 1`, each with `parts` parts ("R1" the
// top's own), naming the next twice by `name(level)`; the last names none.
template <class Name>
std::filesystem::path ProtelDoubling(const std::filesystem::path& folder, int levels, const std::vector<int>& parts,
                                     Name name) {
  for (int level = 0; level < levels; ++level) {
    std::string body = kProtelSheets.Head();
    for (int part = 0; part < parts[static_cast<size_t>(level)]; ++part)
      body += kProtelSheets.Part("R" + std::to_string(part + 1));
    if (level + 1 < levels) body += kProtelSheets.Sheet(name(level + 1)) + kProtelSheets.Sheet(name(level + 1));
    Write(folder / ("s" + std::to_string(level) + ".sch"), body + kProtelSheets.Tail());
  }
  return folder / "s0.sch";
}

// Eighteen levels doubling to 131,072 placings of a last sheet of nine
// parts, the top sheet with `top_parts` of its own.
inline std::filesystem::path ProtelDoublingOfEighteenLevels(const std::filesystem::path& folder, int top_parts) {
  const int levels = 18;
  std::vector<int> parts(levels, 0);
  parts.front() = top_parts;
  parts.back() = 9;
  return ProtelDoubling(folder, levels, parts, [](int level) { return "s" + std::to_string(level) + ".sch"; });
}

// The count before placing is just under the placing budget (ten parts in
// the last sheet pass it). The top sheet holds 400 parts: 48 KB.
inline std::filesystem::path ProtelDoublingJustUnderTheBudget(const std::filesystem::path& folder) {
  return ProtelDoublingOfEighteenLevels(folder, 400);
}

// The same in 69 KB: 580 parts in the top sheet, which leave the count
// under the budget, so that the limit stops it while it holds.
inline std::filesystem::path ProtelDoublingOfSixtyNineKilobytes(const std::filesystem::path& folder) {
  return ProtelDoublingOfEighteenLevels(folder, 580);
}

// One flat Protel sheet of small parts of `bytes`.
inline std::filesystem::path ProtelFlatSheet(const std::filesystem::path& folder, size_t bytes) {
  std::string sheet = kProtelSheets.Head();
  for (size_t i = 1; sheet.size() < bytes; ++i) sheet += kProtelSheets.Part("R" + std::to_string(i));
  Write(folder / "top.sch", sheet + kProtelSheets.Tail());
  return folder / "top.sch";
}

inline size_t FolderBytes(const std::filesystem::path& folder) {
  size_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) bytes += entry.file_size();
  return bytes;
}

// The twin of a hierarchy: one flat sheet of as many bytes as its files.
template <std::filesystem::path (*hierarchy)(const std::filesystem::path&),
          std::filesystem::path (*flat)(const std::filesystem::path&, size_t)>
std::filesystem::path FlatTwin(const std::filesystem::path& folder) {
  const std::filesystem::path scratch = folder / "hierarchy";
  std::filesystem::create_directories(scratch);
  hierarchy(scratch);
  const size_t bytes = FolderBytes(scratch);
  std::filesystem::remove_all(scratch);
  return flat(folder, bytes);
}
