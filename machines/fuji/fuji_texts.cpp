/*
 * Formats component and board texts for the Fuji programs by passing each through run.BoardText
 * and then run.QuotedField, naming the part for any warning.
 */
#include "machines/fuji/fuji_texts.h"

#include "outputs/field_routines.h"

namespace {

constexpr size_t kReferenceWidth = 20;

}  // namespace

std::string FujiQuoted(WriterRun& run, const std::string& text, std::string_view part) {
  return run.QuotedField(run.BoardText(text, part), part);
}

std::string FujiPartName(WriterRun& run, const T_Component& component) {
  return FujiQuoted(run, RemoveBlanks(PartNameText(component)), component.Designator);
}

std::string FujiDesignator(WriterRun& run, const T_Component& component) {
  return FujiQuoted(run, RemoveBlanks(DesignatorText(component, true)), component.Designator);
}

std::string FujiReference(WriterRun& run, const T_Component& component) {
  std::string reference = FujiDesignator(run, component);
  // The cut counts bytes after blanks are removed, so a 25-character designator keeps only its
  // first 20.
  if (reference.size() > kReferenceWidth) reference.resize(kReferenceWidth);  // shorter ones are not filled
  return reference;
}
