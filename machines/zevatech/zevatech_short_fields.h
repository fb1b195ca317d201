// What the Zevatech 470 and PM-560 programs share: coordinates in 16-bit
// fields and rotations as a small code.
#pragma once

#include <cstdint>
#include <span>

#include "machines/writer_frame.h"
#include "model/records.h"

// A coordinate already at the machine's scale, cut toward zero, as the
// field's 16 bits. The machine's own files hold -32768 to 65535 units there
// (signed below 0, unsigned above); a value beyond is held at the nearer
// end with the run's one coordinate warning, because its low 16 bits would
// put the part somewhere else on the board.
uint16_t ZevatechShortUnits(WriterRun& run, double units);

struct ZevatechRotationCode {
  int degrees;
  uint8_t code;
};

// The code of the component's rotation, cut toward zero to whole degrees.
// These machines only turn in the quarter turns their table lists; any
// other rotation gets code 0 and one warning naming the first part so
// turned, instead of the code of whatever part came before.
uint8_t ZevatechRotationCodeOf(WriterRun& run, const T_Component& component,
                               std::span<const ZevatechRotationCode> codes);
