/*
 * Reads the attributes of Eagle XML tags. TakeAttribute pulls one name and value from a position
 * and decodes the value's entities and numeric references into UTF-8. NextAttribute eats
 * attributes one at a time from the front of a line. EagleAttributes parses a whole tag's text
 * once, keeping each value and where it ended, so values can be looked up by name and the text
 * after the first attributes can be handed back.
 */
#include "readers/scan_eagle/eagle_xml_attributes.h"

#include <cstdint>

#include "model/text_helpers.h"

namespace {

// The byte goes through unsigned char, so UTF-8 bytes of 128 and up are never filler; tabs, line
// ends and other control bytes are.
bool IsFiller(char c) { return static_cast<unsigned char>(c) <= 32; }

size_t SkipFiller(std::string_view text, size_t pos) {
  while (pos < text.size() && IsFiller(text[pos])) ++pos;
  return pos;
}

// One attribute from `pos` on: the name is what stands before the next '=',
// the value what stands between the quotes after it. The end of the tag
// ("/>", ">") or of the text ends the attributes. A value whose closing
// quote is missing runs to the end of the text.
bool TakeAttribute(std::string_view text, size_t& pos, std::string& name, std::string& value) {
  pos = SkipFiller(text, pos);
  if (pos >= text.size() || text[pos] == '/' || text[pos] == '>') return false;
  const size_t equals = text.find('=', pos);
  if (equals == std::string_view::npos) return false;
  // A '>' before the '=' means the tag closed first, so that '=' belongs to text past the tag.
  if (text.substr(pos, equals - pos).find('>') != std::string_view::npos) return false;
  name = TrimText(std::string(text.substr(pos, equals - pos)));
  size_t start = SkipFiller(text, equals + 1);
  size_t stop;
  if (start < text.size() && (text[start] == '"' || text[start] == '\'')) {
    const char quote = text[start++];
    stop = text.find(quote, start);
    if (stop == std::string_view::npos) stop = text.size();
    // Steps over the closing quote; without one, pos stays at the end.
    pos = stop < text.size() ? stop + 1 : stop;
  } else {
    // An unquoted value stops at filler, '>' or '/': w=0.2/> gives "0.2".
    stop = start;
    while (stop < text.size() && !IsFiller(text[stop]) && text[stop] != '>' && text[stop] != '/') ++stop;
    pos = stop;
  }
  value = DecodeXmlText(text.substr(start, stop - start));
  return true;
}

void AppendUtf8(std::string& out, uint32_t code) {
  // One to four bytes by the code's size: 0xE9 is below 0x800, so it becomes 0xC3 then 0xA9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code of "#60" or "#x3C"; 0 when the text is no character XML allows.
uint32_t NumericReference(std::string_view body) {
  if (body.size() < 2 || body[0] != '#') return 0;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  const size_t first = hex ? 2 : 1;
  // At most eight digits, so even FFFFFFFF or 99999999 fits in uint32_t without overflow.
  if (first >= body.size() || body.size() - first > 8) return 0;
  uint32_t code = 0;
  for (size_t i = first; i < body.size(); ++i) {
    const char c = body[i];
    uint32_t digit;
    if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
    else if (hex && c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
    else return 0;
    code = code * (hex ? 16 : 10) + digit;
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Zero is also what a body of "#0" yields, so the caller can treat 0 alone as failure.
  return code > 0x10FFFF || surrogate ? 0 : code;
}

}  // namespace

std::string DecodeXmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t amp = text.find('&', pos);
    if (amp == std::string_view::npos) break;
    out.append(text.substr(pos, amp - pos));
    pos = amp + 1;
    const size_t semicolon = text.find(';', amp);
    // Entity names are short; a lone '&' stays as it is.
    if (semicolon == std::string_view::npos || semicolon - amp > 12) {
      out += '&';
      continue;
    }
    const std::string_view body = text.substr(amp + 1, semicolon - amp - 1);
    if (body == "lt") out += '<';
    else if (body == "gt") out += '>';
    else if (body == "amp") out += '&';
    else if (body == "quot") out += '"';
    else if (body == "apos") out += '\'';
    else if (uint32_t code = NumericReference(body)) AppendUtf8(out, code);
    else {
      // An unknown name such as nbsp keeps its '&'; the search resumes just after it, so the name
      // and ';' are copied as plain text.
      out += '&';
      continue;
    }
    pos = semicolon + 1;
  }
  out.append(text.substr(pos));
  return out;
}

std::string NextAttribute(std::string& line, std::string& name) {
  std::string value;
  name.clear();
  size_t pos = 0;
  // With no attribute left, the trimmed line becomes the name and the value stays empty; clearing
  // the line ends a caller's loop.
  if (!TakeAttribute(line, pos, name, value)) {
    name = TrimText(line);
    line.clear();
    return value;
  }
  pos = SkipFiller(line, pos);
  // The end of the tag is no attribute: nothing is left to take.
  if (pos < line.size() && (line[pos] == '/' || line[pos] == '>')) pos = line.size();
  // The taken text is erased, so each call starts at the front: x="1" y="2" gives "1" and leaves
  // y="2".
  line.erase(0, pos);
  return value;
}

T_E_Rotation ParseEagleRotation(const std::string& text) {
  T_E_Rotation rotation;
  // An M anywhere in the text counts as a mirror.
  rotation.Mirror = text.find('M') != std::string::npos;
  // The letters (S spin, M mirror) stand in front of the R and the angle.
  size_t start = 1;
  if (text.find('S') != std::string::npos) ++start;
  if (rotation.Mirror) ++start;
  // "MR90" starts at 2 and gives 90; "SMR270" starts at 3 and gives 270.
  if (text.size() > start) rotation.Angle = TextToFloat(text.substr(start));
  return rotation;
}

EagleAttributes::EagleAttributes(std::string_view text) : text_(text) {
  size_t pos = 0;
  Attribute attribute;
  while (TakeAttribute(text, pos, attribute.name, attribute.value)) {
    // The end position lets RestAfter find the text following this attribute.
    attribute.end = pos;
    attributes_.push_back(std::move(attribute));
    // The moved-from attribute is reset before it is filled again.
    attribute = Attribute{};
  }
}

// A linear search: with a duplicate name, the first one wins.
const EagleAttributes::Attribute* EagleAttributes::Find(std::string_view name) const {
  for (const Attribute& attribute : attributes_)
    if (attribute.name == name) return &attribute;
  return nullptr;
}

std::string EagleAttributes::Text(std::string_view name) const {
  const Attribute* attribute = Find(name);
  return attribute ? attribute->value : std::string();
}

float EagleAttributes::Float(std::string_view name) const {
  const Attribute* attribute = Find(name);
  return attribute ? TextToFloat(attribute->value) : 0.0f;
}

double EagleAttributes::Double(std::string_view name) const {
  const Attribute* attribute = Find(name);
  return attribute ? TextToDouble(attribute->value) : 0.0;
}

int EagleAttributes::Int(std::string_view name) const {
  const Attribute* attribute = Find(name);
  return attribute ? TextToInt(attribute->value) : 0;
}

std::string_view EagleAttributes::RestAfter(size_t count) const {
  if (count == 0) return text_;
  if (count > attributes_.size()) return {};
  // With x="1" y="2">, a count of 1 gives y="2">, filler skipped.
  return text_.substr(SkipFiller(text_, attributes_[count - 1].end));
}
