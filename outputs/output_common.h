// What the list writers share: opening an output with the usual failure
// line, the side letter and feeder number of a component, the placed-part
// test and part name of the machine lists, CSV quoting, and the report of
// designators used more than once.
#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/c_format.h"
#include "model/records.h"
#include "model/text_file.h"

class WriterRun;

// Opens path for writing; on failure logs "cannot open file " + path with
// the reason and that nothing was written.
bool OpenOutputOrLog(OutputFile& out, const std::string& path, OutputFile::Mode mode = OutputFile::Text);
// Closes a file and logs "cannot write file", its name and why, when its
// text did not reach the disk whole; false then. A file never opened
// closes true.
bool CloseOutputOrLog(OutputFile& out);

// The first character of the component's Layer; a blank for an empty Layer
// (the old lists wrote a NUL byte there).
char SideLetter(const T_Component& component);
// The FeederID of the component's feeder; 0 for a component without one.
int FeederNumber(const T_Component& component);

// A component the machine lists place: surface mount, fitted, fed.
bool IsPlacedComponent(const T_Component& component);
// The part's name in the machine lists: value (or value and footprint when
// asked for) with blanks and tabs removed.
std::string PlacedPartName(const T_Component& component, bool value_and_footprint);

// Text inside a quoted CSV field: an embedded double quote is doubled so a
// value such as 2" keeps the file readable.
std::string CsvEscape(std::string_view text);
// The whole quoted field: the escaped text between double quotes.
std::string CsvQuoted(std::string_view text);

// Rotation cut toward zero to whole degrees.
int WholeDegrees(float rotation);
// Whole degrees, with a quarter turn written as 900: the Quad and MyData
// macro tools read 90 that way.
int AngleNinetyAs900(float rotation);

// The most pair reports one check writes, of duplicate designators or of
// feeders sharing a number: a board with a designator repeated thousands of
// times, or a table giving thousands of feeders one number, would otherwise
// flood the file and the log with millions of them.
inline constexpr size_t kDuplicateReportLimit = 1000;
// The bytes of designators after which the duplicate designator report
// begins no further report: a long designator shared by many parts would
// otherwise write a thousand copies of itself into the file and the log.
// The report begun last is written whole, so each one names its designator.
inline constexpr size_t kDuplicateReportBytes = 64 * 1024;

// Reports of duplicate designators: for every pair (a, b) of components
// with equal designators, a before b in the list, b's designator, in pair
// order. The list is walked once (a designator used n times gives n(n-1)/2
// reports). `report` is called for at most `limit` of them, and for none
// once `byte_limit` bytes of designators were reported; the rest are only
// counted, without walking them, so the cost stays linear however many
// there are. Returns the count left out.
size_t VisitDuplicateDesignatorPairs(const std::list<T_Component>& components, size_t limit, size_t byte_limit,
                                     const std::function<void(const std::string&)>& report);
// The same reports gathered in a list, up to `limit` of them.
std::vector<std::string> DuplicateDesignatorPairs(const std::list<T_Component>& components, size_t limit,
                                                  size_t& left_out);
// The designator of the first such pair; none when every designator is
// unique. Two components without a designator are a pair too.
std::optional<std::string> FirstDuplicateDesignator(const std::list<T_Component>& components);

// The report as the PIK and CSV lists print it: "Multiple use of the
// designators:" with the first designator right behind the colon, every
// later one after a blank, all on one line of the file and one log line
// each, then an empty log line. Each report is written as it comes, within
// kDuplicateReportLimit and kDuplicateReportBytes; one log line counts the
// reports left out. Each designator passes the writer's BoardText, so a
// line break in one neither splits the report's line nor the log.
void WriteDuplicateDesignatorReport(OutputFile& out, WriterRun& run);

// The text of printf's "%<width>.<precision>f" in the C locale, made
// without printf (AppendFixed): the lists print millions of coordinates.
std::string Fixed(double value, int width, int precision);
// The text of printf's "%<width>lld" (right-aligned, a minus sign counted
// in the width), made without printf for the same reason.
void AppendInteger(std::string& text, long long value, int width);

// Millimetres to mil and inch as the list writers print them.
double Mils(float mm);
double Inches(float mm);
