// The board texts the Fuji programs print, each made safe for the double
// quotes it stands between: a line break or other control character
// becomes "_" (BoardText), and so does a double quote, which would end the
// field early; each with one warning naming the part.
#pragma once

#include <string>

#include "machines/writer_frame.h"

// Any board text between the format's double quotes (a pattern, a comment).
std::string FujiQuoted(WriterRun& run, const std::string& text, std::string_view part);
// The component's part name (Comment, or ValueFootprint with CheckBox21)
// without blanks or tabs.
std::string FujiPartName(WriterRun& run, const T_Component& component);
// The component's designator (the extended one with CheckBox18) without
// blanks or tabs, whole.
std::string FujiDesignator(WriterRun& run, const T_Component& component);
// The same, cut to the 20 characters of the CP732 REF field.
std::string FujiReference(WriterRun& run, const T_Component& component);
