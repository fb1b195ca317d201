/*
 * Escapes a text byte by byte for a double-quoted XML attribute, and copies each valid UTF-8
 * sequence whole and unchanged.
 */
#include "outputs/xml_text.h"

#include "model/c_format.h"
#include "model/utf8_text.h"

std::string XmlAttributeText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t length = Utf8SequenceLength(text, i);
      // A byte that Utf8SequenceLength rejects is written as a reference to its own value, and the
      // scan goes on at the next byte, so a lone byte 0xE9 becomes &#xE9;.
      if (length == 0) {
        escaped += Format("&#x%X;", c);
        ++i;
      } else {
        escaped.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\t': escaped += "&#x9;"; break;
      case '\n': escaped += "&#xA;"; break;
      case '\r': escaped += "&#xD;"; break;
      default: escaped += c < 0x20 ? '?' : static_cast<char>(c);
    }
    ++i;
  }
  return escaped;
}
