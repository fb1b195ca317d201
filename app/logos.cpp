#include "app/logos.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "app/form1.h"
#include "app/output_naming.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "platform/resources.h"

namespace {

// Our own pictures are small; anything larger is not one of them.
constexpr unsigned kMaxPictureSide = 4096;

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// libjpeg reports errors by calling back; the jump leaves this frame, which
// holds nothing that needs destroying apart from the decompressor itself.
bool DecodeInto(std::string_view bytes, TPicture& picture, std::vector<unsigned char>& row) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.output_message = IgnoreJpegMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
      info.image_width > kMaxPictureSide || info.image_height > kMaxPictureSide) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const size_t stride = static_cast<size_t>(info.output_width) * 3;
  picture.Width = static_cast<int>(info.output_width);
  picture.Height = static_cast<int>(info.output_height);
  picture.Rgb.resize(stride * info.output_height);
  row.resize(stride);
  while (info.output_scanline < info.output_height) {
    const size_t line = info.output_scanline;
    JSAMPROW rows[1] = {row.data()};
    if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
    std::copy(row.begin(), row.end(), picture.Rgb.begin() + static_cast<std::ptrdiff_t>(line * stride));
  }
  // A truncated or damaged picture is only warned about and padded with
  // grey; it is not the picture that was built in, so it counts as none.
  bool complete = info.output_scanline == info.output_height;
  jpeg_finish_decompress(&info);
  complete = complete && errors.manager.num_warnings == 0;
  jpeg_destroy_decompress(&info);
  return complete;
}

std::string_view FindLogoBytes(const std::string& name) {
  const std::string wanted = UpperText(name);
  for (const auto& resource : EmbeddedResources())
    if (UpperText(resource.Name) == wanted) return {reinterpret_cast<const char*>(resource.Data), resource.Size};
  return {};
}

void SetPictures(TImage* target, const TPicture& picture) {
  if (!Form1 || !target) return;
  if (target == Form1->Image1 || target == Form1->Image3) {
    target->SetPicture(picture);
  } else if (target == Form1->Image2) {
    Form1->Image2->SetPicture(picture);
    Form1->Image4->SetPicture(picture);
    Form1->Image5->SetPicture(picture);
  }
}

}  // namespace

TPicture DecodeJpeg(std::string_view bytes) {
  TPicture picture;
  std::vector<unsigned char> row;
  if (bytes.empty() || !DecodeInto(bytes, picture, row)) return TPicture{};
  return picture;
}

TPicture LogoPicture(const std::string& name) { return DecodeJpeg(FindLogoBytes(name)); }

void ShowLogo(const std::string& name, TImage* target) {
  TPicture picture = LogoPicture(name);
  if (picture.Empty()) {
    LogLine("The 'manufacturer_jpegs.res' resource file was not found ");
    LogLine("or an icon is not present in the file.");
    // Without even the blank logo the pictures are emptied rather than left
    // showing a logo that no longer belongs to the choice.
    picture = LogoPicture("blank");
  }
  SetPictures(target, picture);
}

namespace {

enum class PadOption { Hidden, Shown, ShownRenamed };

struct InputType {
  int filter;  // CAD input dialog filter index, counted from 1
  std::vector<const char*> extensions;
  const char* logo;
  PadOption pad_option;  // CheckBox28, removing test-point and reference pads
  bool subsheets;        // CheckBox4, reading schematic sub-sheets
};

// The filters of the CAD input dialog in their order; a file chosen with
// one of them shows that tool's logo when its extension fits the filter.
const std::vector<InputType>& InputTypesByFilter() {
  static const std::vector<InputType> types = {
      {1, {".PCB"}, "protel", PadOption::ShownRenamed, false},
      {2, {".PCBDOC"}, "altium", PadOption::ShownRenamed, false},
      {3, {".SCH"}, "protel", PadOption::Hidden, true},
      {4, {".SCHDOC"}, "altium", PadOption::Hidden, true},
      {5, {".PIK"}, "protel", PadOption::Hidden, false},
      {6, {".ASC"}, "pads", PadOption::Hidden, false},
      {7, {".BRD"}, "eagle", PadOption::ShownRenamed, false},
      {8, {".BRD", ".KICAD_PCB"}, "kicad", PadOption::ShownRenamed, false},
      {9, {".CAD"}, "gencad", PadOption::Shown, false},
      {10, {".CPA", ".CSA", ".PAF", ".PCB"}, "cadstar", PadOption::Shown, false},
      {11, {".CSV"}, "excel", PadOption::Hidden, false},
      {12, {".MAX", ".MIN"}, "orcad", PadOption::Shown, false},
      {13, {".PCB"}, "pcad", PadOption::Shown, false},
      {14, {".SCH"}, "kicad", PadOption::Shown, true},
  };
  return types;
}

// "All files": the tool is guessed from the extension alone.
const std::vector<InputType>& InputTypesByExtension() {
  static const std::vector<InputType> types = {
      {0, {".PCB"}, "protel", PadOption::Hidden, false},
      {0, {".PCBDOC"}, "altium", PadOption::Shown, false},
      {0, {".MIN", ".MAX"}, "orcad", PadOption::Shown, false},
      {0, {".PAF", ".CPA"}, "cadstar", PadOption::Shown, false},
      {0, {".CAD"}, "gencad", PadOption::Shown, false},
      {0, {".CSV"}, "excel", PadOption::Hidden, false},
      {0, {".KICAD_PCB"}, "kicad", PadOption::Shown, false},
  };
  return types;
}

constexpr int kAllFilesFilter = 15;

bool HasExtension(const InputType& type, const std::string& extension) {
  for (const char* candidate : type.extensions)
    if (extension == candidate) return true;
  return false;
}

const InputType* FindInputType(int filter, const std::string& extension) {
  if (filter == kAllFilesFilter) {
    for (const auto& type : InputTypesByExtension())
      if (HasExtension(type, extension)) return &type;
    return nullptr;
  }
  // No filter chosen yet counts as the first one.
  if (filter == 0) filter = 1;
  for (const auto& type : InputTypesByFilter())
    if (type.filter == filter) return HasExtension(type, extension) ? &type : nullptr;
  return nullptr;
}

}  // namespace

void TForm1::InputfileImage() {
  SplitFilePath(ComboBox5->Text(), BasePath);
  const std::string extension = UpperText(PathExt);
  CheckBox4->SetVisible(false);
  CheckBox28->SetVisible(false);
  if (const InputType* type = FindInputType(FilterIndex, extension)) {
    ShowLogo(type->logo, Image2);
    CheckBox28->SetVisible(type->pad_option != PadOption::Hidden);
    if (type->pad_option == PadOption::ShownRenamed) CheckBox28->SetCaption("Remove REF/TP Pads");
    CheckBox4->SetVisible(type->subsheets);
  } else {
    ShowLogo("blank", Image2);
  }
  SetStatus(ComboBox5->Text());
}
