#include "model/component_extent.h"

#include "model/units.h"

void ComputeComponentExtent(T_Component& component) {
  // A 0.3 mm hole read into single precision is 0.30000001, just above the
  // double 0.3: such parts count as through-hole, as they always did.
  component.is_throughhole = component.Holesize > 0.3;
  component.MidX = static_cast<float>((static_cast<double>(component.MaxX) + component.MinX) * 0.5);
  component.MidY = static_cast<float>((static_cast<double>(component.MaxY) + component.MinY) * 0.5);
  component.SizeX = StoreAsFloat(static_cast<double>(component.MaxX) - component.MinX + component.PadSizeX);
  component.SizeY = StoreAsFloat(static_cast<double>(component.MaxY) - component.MinY + component.PadSizeY);
}
