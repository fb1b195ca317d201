// Builds Eagle 4/5 binary boards record by record, in the layout the real
// boards have: header, layers, end-of-layers, libraries (each with its
// record and package counts, each package with its record count), the
// board drawing, elements with their texts, signals, and the long-name
// table. A text too long for its field is put in the table, in the order
// of the records that use it. Lengths are given in 0.1 micrometre.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class EagleBinaryBuilder {
 public:
  using Record = std::array<uint8_t, 24>;

  EagleBinaryBuilder() { Add(0x10); }

  void Layer(int number, const std::string& name, int flags = 0, int fill = 1, int colour = 4) {
    Record& r = Add(0x13);
    r[2] = static_cast<uint8_t>(flags);
    r[3] = static_cast<uint8_t>(number);
    r[5] = static_cast<uint8_t>(fill);
    r[6] = static_cast<uint8_t>(colour);
    Text(r, 15, 9, name);
  }
  void EndOfLayers() { Add(0x1B); }

  // A library; its records and packages are counted until the next
  // library, EndLibrary (before a board drawing) or the first element.
  void Library(const std::string& name) {
    EndLibrary();
    library_ = records_.size();
    library_packages_ = 0;
    Text(Add(0x19), 16, 8, name);
  }
  void Package(const std::string& name, const std::string& description = "") {
    EndPackage();
    package_ = records_.size();
    ++library_packages_;
    Record& r = Add(0x1E);
    Text(r, 18, 6, name);
    Text(r, 13, 5, description);
  }
  void EndLibrary() {
    EndPackage();
    if (library_ == kNone) return;
    PutI32(records_[library_], 4, static_cast<int32_t>(records_.size() - library_ - 1));
    PutI32(records_[library_], 8, library_packages_);
    library_ = kNone;
  }

  void Pad(int32_t x, int32_t y, int half_drill, int half_diameter, int shape, const std::string& name, int layer = 0) {
    Record& r = Add(0x2A);
    r[2] = static_cast<uint8_t>(shape);
    r[3] = static_cast<uint8_t>(layer);
    PutI32(r, 4, x);
    PutI32(r, 8, y);
    PutU16(r, 12, half_drill);
    PutU16(r, 14, half_diameter);
    Text(r, 19, 5, name);
  }
  void Smd(int32_t x, int32_t y, int half_dx, int half_dy, int layer, const std::string& name) {
    Record& r = Add(0x2B);
    r[3] = static_cast<uint8_t>(layer);
    PutI32(r, 4, x);
    PutI32(r, 8, y);
    PutU16(r, 12, half_dx);
    PutU16(r, 14, half_dy);
    Text(r, 19, 5, name);
  }
  void Wire(int layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t half_width = 0, bool arc = false) {
    Record& r = Add(0x22);
    r[3] = static_cast<uint8_t>(layer);
    PutI32(r, 4, x1);
    PutI32(r, 8, y1);
    PutI32(r, 12, x2);
    PutI32(r, 16, y2);
    PutI32(r, 20, half_width);
    if (arc) r[23] |= 0x80;
  }
  // An arc drawn as a wire, as Eagle 4 and 5 write it (0x81 in byte 23):
  // three-byte ends, and in their fourth bytes one coordinate of the centre
  // (x when the chord is strictly nearer upright than level, y otherwise);
  // bit 5 of byte 22 for an arc turning counter-clockwise.
  void ArcWire(int layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t centre, bool counter_clockwise) {
    Wire(layer, x1, y1, x2, y2);
    Record& r = records_.back();
    r[7] = static_cast<uint8_t>(centre);
    r[11] = static_cast<uint8_t>(centre >> 8);
    r[15] = static_cast<uint8_t>(centre >> 16);
    r[22] = counter_clockwise ? 0x20 : 0;
    r[23] = 0x81;
  }
  void Circle(int layer, int32_t x, int32_t y, int32_t radius) {
    Record& r = Add(0x25);
    r[3] = static_cast<uint8_t>(layer);
    PutI32(r, 4, x);
    PutI32(r, 8, y);
    PutI32(r, 12, radius);
  }
  void Hole(int32_t x, int32_t y, int32_t drill) {
    Record& r = Add(0x28);
    PutI32(r, 4, x);
    PutI32(r, 8, y);
    PutI32(r, 12, drill);
  }
  void PlainText(int layer, int32_t x, int32_t y, const std::string& text) {
    Record& r = Add(0x31);
    r[3] = static_cast<uint8_t>(layer);
    PutI32(r, 4, x);
    PutI32(r, 8, y);
    Text(r, 18, 6, text);
  }

  // An element and its text record; `turn` is byte 17 (angle steps of 22.5
  // degrees in bits 0-3, mirror in bit 4).
  void Element(int32_t x, int32_t y, int library, int index, int turn, const std::string& name,
               const std::string& value) {
    EndLibrary();
    Record& e = Add(0x2E);
    PutI32(e, 4, x);
    PutI32(e, 8, y);
    PutU16(e, 12, library);
    PutU16(e, 14, index);
    e[17] = static_cast<uint8_t>(turn);
    Record& t = Add(0x2F);
    Text(t, 10, 14, value);  // the table holds the value before the name
    Text(t, 2, 8, name);
  }
  void SmashedName(int32_t x, int32_t y, int layer) { Smashed(0x34, x, y, layer); }
  void SmashedValue(int32_t x, int32_t y, int layer) { Smashed(0x35, x, y, layer); }

  void Signal(const std::string& name) {
    EndLibrary();
    Text(Add(0x1C), 16, 8, name);
  }
  void Contact(int element, int pad) {
    Record& r = Add(0x3E);
    PutU16(r, 4, element);
    PutU16(r, 6, pad);
  }
  // Any record by its type, for the kinds the builder has no call for.
  Record& Raw(uint8_t type) { return Add(type); }

  // The file; without the table, long texts are left without their texts.
  std::string Build(bool with_table = true) {
    EndLibrary();
    PutI32(records_[0], 4, static_cast<int32_t>(records_.size()));
    std::string bytes;
    for (const Record& r : records_) bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
    if (!with_table) return bytes;
    std::string texts;
    for (const std::string& text : long_texts_) texts += text + '\0';
    texts += '\0';
    Record head{0x13, 0x12, 0x99, 0x19};
    PutI32(head, 4, static_cast<int32_t>(texts.size()));
    bytes.append(reinterpret_cast<const char*>(head.data()), 8);
    return bytes + texts;
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  Record& Add(uint8_t type) {
    Record& r = records_.emplace_back();
    r.fill(0);
    r[0] = type;
    return r;
  }
  void Smashed(uint8_t type, int32_t x, int32_t y, int layer) {
    Record& r = Add(type);
    r[3] = static_cast<uint8_t>(layer);
    PutI32(r, 4, x);
    PutI32(r, 8, y);
  }
  void EndPackage() {
    if (package_ == kNone) return;
    PutU16(records_[package_], 2, static_cast<int>(records_.size() - package_ - 1));
    package_ = kNone;
  }
  // A text that fits stands in the field; a longer one goes to the table.
  void Text(Record& r, size_t at, size_t width, const std::string& text) {
    if (text.size() <= width) {
      for (size_t i = 0; i < text.size(); ++i) r[at + i] = static_cast<uint8_t>(text[i]);
      return;
    }
    r[at] = 0x7F;
    long_texts_.push_back(text);
  }
  static void PutU16(Record& r, size_t at, int value) {
    r[at] = static_cast<uint8_t>(value);
    r[at + 1] = static_cast<uint8_t>(value >> 8);
  }
  static void PutI32(Record& r, size_t at, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i) r[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }

  std::vector<Record> records_;
  std::vector<std::string> long_texts_;
  size_t library_ = kNone;
  size_t package_ = kNone;
  int library_packages_ = 0;
};
