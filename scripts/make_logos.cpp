// Draws the program's own logo pictures into resources/: a coloured plate
// with a name in a 5 x 7 pixel font, and a plain board picture for the
// Origin Calculator page. Run once after changing the list below:
//   g++ -O2 -o /tmp/make_logos scripts/make_logos.cpp -ljpeg && /tmp/make_logos resources
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Pixels are three bytes each, R then G then B, row after row. A colour is given as 0xRRGGBB.
struct Canvas {
  int width, height;
  std::vector<uint8_t> rgb;
  // The size is computed in size_t before multiplying, so width times height is not formed in int.
  Canvas(int w, int h, uint32_t colour) : width(w), height(h), rgb(size_t(w) * h * 3) {
    Fill(0, 0, w, h, colour);
  }
  void Put(int x, int y, uint32_t colour) {
    // Points outside the canvas are dropped silently, so Fill and glyphs may run past an edge
    // without harm to memory.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    // For example, 0x1E7B3A stores 0x1E, 0x7B and 0x3A.
    p[0] = uint8_t(colour >> 16);
    p[1] = uint8_t(colour >> 8);
    p[2] = uint8_t(colour);
  }
  // A zero or negative width or height draws nothing.
  void Fill(int x0, int y0, int w, int h, uint32_t colour) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Put(x, y, colour);
  }
};

// Rows of 5 bits, top row first, most significant bit on the left.
struct Glyph {
  char c;
  // Example: 'A' row value 14 is binary 01110, which lights the middle three of the five columns.
  uint8_t rows[7];
};
// Only capitals, '-' and space are present. Any other character matches no glyph and leaves a
// blank six-column step.
const Glyph kFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'-', {0, 0, 0, 31, 0, 0, 0}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};

void DrawText(Canvas& canvas, const std::string& text, uint32_t colour) {
  // Scale 2 is used when the text at 12 pixels a character fits in the width less 6. On a 90-pixel
  // plate that limit is 84, so "SAMSUNG" (7 x 12 = 84) gets scale 2 and "CHARMHIGH" (108) gets
  // scale 1.
  const int scale = text.size() * 6 * 2 <= size_t(canvas.width) - 6 ? 2 : 1;
  // Each character takes 6 columns, five lit and one gap, and the trailing gap is dropped. For
  // "FUJI" at scale 2 this gives 46 pixels, so x = (90 - 46) / 2 = 22 and y = (33 - 14) / 2 = 9.
  const int text_width = int(text.size()) * 6 * scale - scale;
  int x = (canvas.width - text_width) / 2;
  const int y = (canvas.height - 7 * scale) / 2;
  for (char c : text) {
    for (const Glyph& glyph : kFont) {
      if (glyph.c != c) continue;
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (glyph.rows[row] & (16 >> col)) canvas.Fill(x + col * scale, y + row * scale, scale, scale, colour);
    }
    // The pen advances even for characters with no glyph.
    x += 6 * scale;
  }
}

// Returns false only when the file cannot be opened or closed. A libjpeg error goes to the handler
// from jpeg_std_error, which ends the program instead of returning.
bool WriteJpeg(const Canvas& canvas, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = JDIMENSION(canvas.width);
  info.image_height = JDIMENSION(canvas.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // libjpeg's defaults depend on in_color_space, so the colour space must be set before this call.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // JSAMPROW points to non-const samples. libjpeg only reads the row here, so the const_cast is
    // never written through.
    JSAMPROW row = const_cast<uint8_t*>(&canvas.rgb[size_t(info.next_scanline) * canvas.width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

// A bare board seen at an angle: a green parallelogram with pads and parts,
// the origin corner marked in red.
Canvas BoardPicture() {
  // The board leans right as it rises. Row r is shifted by 60 * r / 170, so the bottom row at y
  // 230 is unshifted and the top row at y 61 is shifted 59.
  Canvas canvas(300, 259, 0xFFFFFF);
  const int left = 30, bottom = 230, width = 200, height = 170, slant = 60;
  for (int row = 0; row < height; ++row) {
    const int shift = slant * row / height;
    canvas.Fill(left + shift, bottom - row, width, 1, 0x1E7B3A);
  }
  // Parts are placed in board coordinates (u along a row, v up from the bottom edge). Each of
  // their rows gets the same shift, so they lean with the board.
  auto on_board = [&](int u, int v, int w, int h, uint32_t colour) {
    for (int row = v; row < v + h; ++row) canvas.Fill(left + slant * row / height + u, bottom - row, w, 1, colour);
  };
  for (int i = 0; i < 5; ++i) on_board(20 + i * 34, 20, 18, 10, 0x202020);
  for (int i = 0; i < 4; ++i) on_board(30 + i * 40, 70, 24, 30, 0x303030);
  for (int i = 0; i < 8; ++i) on_board(15 + i * 22, 120, 8, 8, 0xD8B048);
  on_board(170, 150, 10, 10, 0xD8B048);
  on_board(10, 150, 10, 10, 0xD8B048);
  // A 9 x 9 red square is centred on the unshifted bottom-left corner (30, 230).
  canvas.Fill(left - 4, bottom - 4, 9, 9, 0xD02020);
  // "ORIGIN" fits at scale 2: 70 pixels wide, drawn from x 115 and y 122, over the board.
  DrawText(canvas, "ORIGIN", 0xD02020);
  return canvas;
}

struct Logo {
  const char* name;
  const char* text;
  uint32_t background;
};
// Each entry names the file written (name plus ".jpg") and gives the white text drawn on a 90 x 33
// plate of that background colour.
const Logo kLogos[] = {
    {"apsnovastar", "APS NOVASTAR", 0x28406E}, {"charmhigh", "CHARMHIGH", 0x7A2E2E},  {"essemtec", "ESSEMTEC", 0x24585A},
    {"fuji", "FUJI", 0x8A1C1C},                {"gencad", "GENCAD", 0x3C3C78},        {"juki", "JUKI", 0x14508C},
    {"manncorp", "MANNCORP", 0x50602A},        {"mirae", "MIRAE", 0x205C9C},          {"myData", "MYDATA", 0x6E2A6E},
    {"neoden", "NEODEN", 0x2A6E46},            {"panasonic", "PANASONIC", 0x1C3C8C},  {"assembleon", "ASSEMBLEON", 0x3A5A8A},
    {"samsung", "SAMSUNG", 0x142C78},          {"sanyo", "SANYO", 0x5A2A14},          {"siplace", "SIPLACE", 0x0C6C6C},
    {"test", "TEST", 0x555555},                {"unicam", "UNICAM", 0x6C4C1C},        {"yamaha", "YAMAHA", 0x502878},
    {"zevatech", "ZEVATECH", 0x2C6C2C},        {"excel", "CSV SHEET", 0x1D6F42},      {"europlacer", "EUROPLACER", 0x1C4C7C},
    {"quad", "QUAD", 0x6C1C4C},                {"tws", "TWS", 0x4C4C1C},              {"universal", "UNIVERSAL", 0x1C2C5C},
    {"versatronics", "VERSATRONICS", 0x5C3C1C}, {"protel", "PROTEL", 0x8C5C14},       {"altium", "ALTIUM", 0x9C5A1C},
    {"pads", "PADS", 0x2C3C6C},                {"eagle", "EAGLE", 0x6C5C1C},          {"kicad", "KICAD", 0x2C2C8C},
    {"cadstar", "CADSTAR", 0x1C5C5C},          {"orcad", "ORCAD", 0x7C1C1C},          {"pcad", "P-CAD", 0x3C5C2C},
};

}  // namespace

int main(int argc, char** argv) {
  // The output folder is the first argument, or "resources" when none is given.
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  for (const Logo& logo : kLogos) {
    Canvas canvas(90, 33, logo.background);
    DrawText(canvas, logo.text, 0xFFFFFF);
    // &= keeps writing the remaining pictures after a failure. The exit code is 1 if any write
    // failed.
    ok &= WriteJpeg(canvas, folder + "/" + logo.name + ".jpg");
  }
  ok &= WriteJpeg(Canvas(90, 33, 0xFFFFFF), folder + "/blank.jpg");
  ok &= WriteJpeg(BoardPicture(), folder + "/PCBangled.jpg");
  return ok ? 0 : 1;
}
