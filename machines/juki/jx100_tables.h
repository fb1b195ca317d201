// The fixed rows of the Juki JX100 LED program, as the format tables give
// them; values in braces are named by the writer.
#pragma once

#include <span>

// Offsets 32 to 485: the header with its 27-entry section directory.
std::span<const char* const> JX100HeaderRows();
// 486 to 703: the first section's start (also in the FX-1 header).
std::span<const char* const> JX100FirstSectionRows();
// 704 to 3611: the rest of the first section, "2000Series" and the second
// table.
std::span<const char* const> JX100FirstSectionEndRows();
// The body's fixed part after its 32-byte text: 3644 to 6191, the PCB
// origin at 3745 ({PCBOriginX}, {PCBOriginY}).
std::span<const char* const> JX100BodyRows();
// 6192 to 14799: the body's end (also the FX-1 header's end).
std::span<const char* const> JX100BodyEndRows();
// Feeder record rows from 78 on (after the pattern name).
std::span<const char* const> JX100FeederRowsAfterPattern();
// The 180-byte mark block ({Fiducial1X} ... {Fiducial2Y}).
std::span<const char* const> JX100MarkBlockRows();
