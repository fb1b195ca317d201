#include "machines/fuji/fuji_texts.h"

#include "outputs/field_routines.h"

namespace {

constexpr size_t kReferenceWidth = 20;

}  // namespace

std::string FujiPartName(WriterRun& run, const T_Component& component) {
  return run.QuotedField(RemoveBlanks(PartNameText(component)), component.Designator);
}

std::string FujiDesignator(WriterRun& run, const T_Component& component) {
  return run.QuotedField(RemoveBlanks(DesignatorText(component, true)), component.Designator);
}

std::string FujiReference(WriterRun& run, const T_Component& component) {
  std::string reference = FujiDesignator(run, component);
  if (reference.size() > kReferenceWidth) reference.resize(kReferenceWidth);  // shorter ones are not filled
  return reference;
}
