// The fixed rows of the Juki FX-1 program, as the format tables give them;
// values in braces are named by the writer.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Offsets 0x0020 to 0x01C5: the header's counted rows.
std::span<const char* const> FX1HeaderRows();
// 0x02A0 to 0x11E3, between the first section's start and the body's end:
// the board rows with the PCB origin ({PCBOriginX}, {PCBOriginY}).
std::span<const char* const> FX1OriginRows();
// Feeder record rows from 31 on, apart from the pattern name at 47.
std::span<const char* const> FX1FeederRowsBeforePattern();
std::span<const char* const> FX1FeederRowsAfterPattern();
// The tail's table: 288 rows of 16 bytes.
std::string FX1TailTable();
