// What the Sanyo TCM and HSP programs share: their first line, and the
// board texts of their rows, which must not carry the rows' ",".
#pragma once

#include <string>

#include "model/records.h"

class WriterRun;

// The job name followed by the fixed program fields.
std::string SanyoJobLine(const std::string& job);
// A board text with each "," written as "_" (one warning naming the part),
// and each control character as the frame's "_".
std::string SanyoFieldText(WriterRun& run, const std::string& text, const T_Component& part);
// The part name of a feeder row: the first component's value (or value
// and footprint), comma-safe, without its blanks where the row asks so.
std::string SanyoFeederPartName(WriterRun& run, const T_Component& first, bool without_blanks);
// The position name of a placement: designator (or extended designator),
// comma-safe and without blanks.
std::string SanyoPositionName(WriterRun& run, const T_Component& c);
