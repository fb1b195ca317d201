// EESchema sheets written by the tests: a sheet around its blocks, a
// component block with its fields and "AR" lines, and a sheet block.
#pragma once

#include <string>

inline std::string Sheet(const std::string& body) {
  return "EESchema Schematic File Version 2  date Sun Jun  9 23:35:01 2013\nLIBS:device\nEELAYER 27 0\n"
         "EELAYER END\n" +
         body + "$EndSCHEMATC\n";
}

inline std::string Comp(const std::string& library_line, const std::string& fields, int unit = 1,
                        const std::string& stamp = "506B55A7", const std::string& instances = "") {
  return "$Comp\nL " + library_line + "\nU " + std::to_string(unit) + " 1 " + stamp + "\n" + instances +
         "P 3200 4800\n" + fields + "\t1    3200 4800\n\t-1   0    0    -1  \n$EndComp\n";
}

inline std::string Field(int number, const std::string& text) {
  return "F " + std::to_string(number) + " \"" + text + "\" V 3280 4800 50  0000 C CNN\n";
}

// One placing's designator and unit, as KiCad writes it.
inline std::string Instance(const std::string& path, const std::string& designator, int unit) {
  return "AR Path=\"" + path + "\" Ref=\"" + designator + "\"  Part=\"" + std::to_string(unit) + "\" \n";
}

inline std::string SheetBlock(const std::string& stamp, const std::string& file) {
  return "$Sheet\nS 2550 3300 1050 150 \nU " + stamp + "\nF0 \"" + file + "\" 60\nF1 \"" + file + "\" 60\n$EndSheet\n";
}
