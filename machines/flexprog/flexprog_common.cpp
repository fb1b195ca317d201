#include "machines/flexprog/flexprog_common.h"

#include "app/form1.h"
#include "model/globals.h"
#include "outputs/output_common.h"

int FlexProgTurn(const T_Component& c) {
  const int degrees = WholeDegrees(c.Rotation);
  if (degrees == 270) return -90;
  if (degrees != 180) return degrees;
  LogLine("warning: part " + c.Designator +
          ": turned 180 degrees is written as 0; a polarised part may come out "
          "reversed");
  return 0;
}

std::string UpperCut(const std::string& text, size_t width) {
  std::string cut = text.substr(0, width);
  for (char& ch : cut)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return cut;
}
