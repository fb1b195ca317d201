// The fixed rows of the Juki KE2070/KE2080 program, as the format tables
// give them; values in braces are named by the writer.
#pragma once

#include <span>

// Offsets 32 to 3575: the start of the header, the section directory, the
// second table.
std::span<const char* const> KE2070HeaderRows();
// The body's fixed part after the board table and its 1200 empty bytes:
// 6160 to 14763.
std::span<const char* const> KE2070BodyEndRows();
// Feeder record rows from 31 on, apart from the pattern name at 47.
std::span<const char* const> KE2070FeederRowsBeforePattern();
std::span<const char* const> KE2070FeederRowsAfterPattern();
// The mark block's start (22 bytes) and one mark record ({X}, {Y}).
std::span<const char* const> KE2070MarkBlockStart();
std::span<const char* const> KE2070MarkRecordRows();
