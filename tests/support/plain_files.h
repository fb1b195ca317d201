// Plain files of a given size, laid out as real ones are: ordinary parts
// with numbered designators and a few dozen values and footprints, nothing
// repeated or long. They are what a file of that size holds at most when
// nothing in it is crafted; the tests and benchmarks read them beside the
// limits a run is held to.
#pragma once

#include <cstddef>
#include <string>

// One row of a pick-and-place CSV as KiCad writes it (the columns of
// kPositionCsvHeader): every field quoted, lengths in mm.
inline constexpr char kPositionCsvHeader[] =
    "Designator,Footprint,Mid X,Mid Y,Ref X,Ref Y,Pad X,Pad Y,Layer,Rotation,Comment\r\n";
std::string PositionCsvRow(const std::string& designator, const std::string& footprint, double x, double y,
                           const char* layer, int rotation, const std::string& comment);

// An EESchema sheet (file version 2, as KiCad 4 writes it) of ordinary parts, each with its value
// and footprint fields, of about `bytes` bytes.
std::string PlainEeschemaSheet(size_t bytes);

// A pick-and-place CSV of the same parts, of about `bytes` bytes.
std::string PlainPositionCsv(size_t bytes);
