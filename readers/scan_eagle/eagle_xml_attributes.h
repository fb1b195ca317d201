// Taking an Eagle XML tag line apart: its attributes, with their values
// decoded, and Eagle's rotation texts ("R90", "MR180", "SR45").
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct T_E_Rotation {
  bool Mirror = false;  // the text holds the letter M: the part sits on the bottom
  float Angle = 0;      // degrees, counter-clockwise, as written
};

// Takes the first attribute off the front of `line` and returns its value
// (character references decoded); `name` receives its name. A line without
// a further attribute gives an empty value, its rest as the name, and is
// left empty.
std::string NextAttribute(std::string& line, std::string& name);

// The mirror letter anywhere in the text, and the angle read after the
// letters in front of it.
T_E_Rotation ParseEagleRotation(const std::string& text);

// The text with &lt; &gt; &amp; &quot; &apos; and numeric references
// (&#60; &#x3C;) replaced by their characters; anything else stays as it is.
std::string DecodeXmlText(std::string_view text);

// The attributes of one tag, looked up by name: Eagle writes optional ones
// (locked, library_urn, package3d_urn, roundness, ...) between the others,
// so their place on the line says nothing.
class EagleAttributes {
 public:
  // `text` is the tag line after its first word.
  explicit EagleAttributes(std::string_view text);

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // Empty, 0 or 0.0 for an attribute the tag does not have.
  std::string Text(std::string_view name) const;
  float Float(std::string_view name) const;
  // In double precision, for values that feed geometry kept in double.
  double Double(std::string_view name) const;
  int Int(std::string_view name) const;
  // What stands after the first `count` attributes (for the trace echo).
  std::string_view RestAfter(size_t count) const;

 private:
  struct Attribute {
    std::string name;
    std::string value;
    size_t end;  // offset in the text just after the attribute
  };
  const Attribute* Find(std::string_view name) const;

  std::string_view text_;
  std::vector<Attribute> attributes_;
};
