/*
 * Replaces blanks with underscores in a copy and returns it.
 */
#include "machines/philips/philips_common.h"

#include "outputs/field_routines.h"

std::string Underscored(std::string text) {
  SpacesToUnderscores(text);
  return text;
}
