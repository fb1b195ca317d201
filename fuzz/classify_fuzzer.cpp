// The component classifier and the value normal form on a random comment.
// The first byte is the designator's letter, the second sets the two form
// options the classifier reads; the rest is the comment.
#include <cstring>

#include "app/form1.h"
#include "fuzz_support.h"
#include "model/classify.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  if (size < 2) return 0;
  Form1->CheckBox8->SetChecked(data[1] & 1);
  Form1->CheckBox20->SetChecked(data[1] & 2);
  T_Component component;
  component.Designator = std::string(1, static_cast<char>(data[0])) + "1";
  component.Comment = std::string(AsBytes(data + 2, size - 2));
  ClassifyComponent(component);
  float value;
  if (size - 2 >= sizeof value) {
    std::memcpy(&value, data + 2, sizeof value);
    ValueNormalForm(value);
  }
  FuzzCleanUp();
  return 0;
}
