/*
 * Turns a component's coordinate and rotation into the Zevatech records' short fields, with the
 * WriterRun clamping the range, replacing non-finite values and warning once.
 */
#include "machines/zevatech/zevatech_short_fields.h"

#include <cmath>

#include "model/c_format.h"
#include "model/saturating_cast.h"

uint16_t ZevatechShortUnits(WriterRun& run, double units) {
  // A unit of -1 leaves 0xFFFF, its 16-bit two's complement.
  return static_cast<uint16_t>(run.UnitsWithin(units, -32768, 65535) & 0xFFFF);
}

uint8_t ZevatechRotationCodeOf(WriterRun& run, const T_Component& component,
                               std::span<const ZevatechRotationCode> codes) {
  const float rotation = run.FiniteOr0(component.Rotation);
  // Cut toward zero, 89.9 reads as 89 and misses a 90 entry.
  const int64_t degrees = SaturatedCast<int64_t>(std::trunc(static_cast<double>(rotation)));
  for (const ZevatechRotationCode& entry : codes)
    if (entry.degrees == degrees) return entry.code;
  run.WarnOnce("rotation code", Format("warning: %s is turned %g degrees, which this program has no code for; "
                                       "it and every part at such an angle are written with code 0",
                                       component.Designator.c_str(), static_cast<double>(rotation)));
  return 0;
}
