/*
 * Drives XmlAttributeText through a table of raw texts and their expected escaped forms, one check
 * per row, with the input as the failure message.
 */
#include <gtest/gtest.h>

#include "outputs/xml_text.h"

namespace {

TEST(XmlAttributeText, Cases) {
  // Well-formed UTF-8 passes through, while each byte of an overlong, surrogate, cut-short or
  // out-of-range sequence, or of a lone Latin-1 byte, becomes its own hex reference.
  const std::pair<std::string, std::string> cases[] = {
      {"R1", "R1"},
      {"R&1", "R&amp;1"},
      {"10\"uF <5%>", "10&quot;uF &lt;5%&gt;"},
      {"it's", "it's"},
      {"a\tb\r\nc", "a&#x9;b&#xD;&#xA;c"},
      {std::string("a\0b\x1F", 4), "a?b?"},
      {"\xC2\xB5" "F", "\xC2\xB5" "F"},                          // UTF-8 kept
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"4\xB5" "7", "4&#xB5;7"},                                 // Latin-1 micro sign
      {"\xE9t\xE9", "&#xE9;t&#xE9;"},
      {"\xC0\xAF", "&#xC0;&#xAF;"},                              // overlong
      {"\xED\xA0\x80", "&#xED;&#xA0;&#x80;"},                    // surrogate
      {"\xE2\x82", "&#xE2;&#x82;"},                              // cut short
      {"\xF4\x90\x80\x80", "&#xF4;&#x90;&#x80;&#x80;"},          // beyond U+10FFFF
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(XmlAttributeText(text), escaped) << text;
}

}  // namespace
