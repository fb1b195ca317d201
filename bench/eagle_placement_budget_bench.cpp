// Eagle boards built to copy much from little, beside their plain twins of
// the same size: distinct designators R1, R2, ... each placing a small
// package of its own of two pads. Arguments: the file's size in kilobytes.
//
// - One package placed by many elements, half the file each (XML and
//   binary): the placement stops at 2,000,000 pads and outline items with
//   one log line, so at 1 MB and 2 MB it should stay under a second and
//   512 MB.
// - One element whose name is half the file, on a package of many pads
//   (XML): the name would be copied into every pad; its bytes count against
//   the budget and the part is refused before it is copied.
// - One package whose name is a third of the file, with many pads, placed
//   once (XML): the name is shared once per package, not hashed per pad, so
//   the read should cost no more than three times its twin.
// - One package whose long name is half the file, named by many elements
//   (binary): each part's copy counts against the budget.
// - One element whose long name is half the file, named by many contacts
//   (binary): the trace writes each name within a budget of its own.
//
// Peak memory: /usr/bin/time -v quorvantel_bench --benchmark_filter=...
// The reader's instructions alone: valgrind --tool=callgrind
// --toggle-collect='ReadEagleXML*' (or 'ReadEagleBRD*') quorvantel_bench
// --benchmark_filter=BM_EagleShape/<shape>/<size>/
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "tests/readers/eagle_binary_builder.h"

namespace {

constexpr size_t kKilobyte = 1024;
constexpr int32_t kMm = 10000;

// ---- Eagle XML ----

std::string XmlBoard(const std::string& packages, const std::string& elements) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n<eagle version=\"9.6.0\">\n"
         "<drawing>\n<layers>\n<layer number=\"1\" name=\"Top\" color=\"4\"/>\n</layers>\n<board>\n<plain>\n"
         "<wire x1=\"0\" y1=\"0\" x2=\"400\" y2=\"0\" width=\"0\" layer=\"20\"/>\n</plain>\n<libraries>\n"
         "<library name=\"lib\">\n<packages>\n" +
         packages + "</packages>\n</library>\n</libraries>\n<elements>\n" + elements +
         "</elements>\n<signals>\n</signals>\n</board>\n</drawing>\n</eagle>\n";
}

std::string XmlPad(int i) {
  return Format("<smd name=\"%d\" x=\"%d.5\" y=\"0\" dx=\"1\" dy=\"1\" layer=\"1\"/>\n", i + 1, i % 1000);
}

std::string XmlElement(const std::string& name, const std::string& package, int i) {
  return "<element name=\"" + name + "\" library=\"lib\" package=\"" + package + "\" value=\"10k\" x=\"" +
         std::to_string(i % 100) + "\" y=\"" + std::to_string(i / 100 % 100) + "\"/>\n";
}

// Pads until `bytes`.
std::string XmlPads(size_t bytes) {
  std::string pads;
  for (int i = 0; pads.size() < bytes; ++i) pads += XmlPad(i);
  return pads;
}

std::string XmlPlainTwin(size_t bytes) {
  std::string packages, elements;
  for (int i = 0; packages.size() + elements.size() < bytes; ++i) {
    const std::string package = "P" + std::to_string(i + 1);
    packages += "<package name=\"" + package + "\">\n" + XmlPad(0) + XmlPad(1) + "</package>\n";
    elements += XmlElement("R" + std::to_string(i + 1), package, i);
  }
  return XmlBoard(packages, elements);
}

std::string XmlOnePackageManyElements(size_t bytes) {
  std::string elements;
  for (int i = 0; elements.size() < bytes / 2; ++i) elements += XmlElement("R" + std::to_string(i + 1), "BIG", i);
  return XmlBoard("<package name=\"BIG\">\n" + XmlPads(bytes / 2) + "</package>\n", elements);
}

std::string XmlLongElementName(size_t bytes) {
  return XmlBoard("<package name=\"BIG\">\n" + XmlPads(bytes / 2) + "</package>\n",
                  XmlElement(std::string(bytes / 2, 'R'), "BIG", 0));
}

std::string XmlLongPackageName(size_t bytes) {
  const std::string name(bytes / 3, 'P');
  return XmlBoard("<package name=\"" + name + "\">\n" + XmlPads(bytes / 3) + "</package>\n",
                  XmlElement("R1", name, 0));
}

// ---- Eagle binary ----

EagleBinaryBuilder BinaryStart() {
  EagleBinaryBuilder b;
  b.Layer(1, "Top");
  b.Layer(20, "Dimension");
  b.EndOfLayers();
  b.Library("lib");
  return b;
}

constexpr size_t kRecord = 24;

std::string BinaryPlainTwin(size_t bytes) {
  EagleBinaryBuilder b = BinaryStart();
  // A package record, two pads and an element of two records a part.
  const int parts = static_cast<int>(bytes / (5 * kRecord));
  for (int i = 0; i < parts; ++i) {
    b.Package("P" + std::to_string(i + 1));
    b.Smd(-kMm, 0, 5000, 5000, 1, "1");
    b.Smd(kMm, 0, 5000, 5000, 1, "2");
  }
  for (int i = 0; i < parts; ++i) b.Element(i % 100 * kMm, i / 100 % 100 * kMm, 1, 1 + i, 0, "R" + std::to_string(i + 1), "10k");
  b.Signal("GND");
  b.Contact(1, 1);
  return b.Build();
}

// A package's record count is 16 bits: 65,535 records at most.
void BinaryPads(EagleBinaryBuilder& b, size_t bytes) {
  const size_t pads = std::min<size_t>(bytes / kRecord, 65'000);
  for (size_t i = 0; i < pads; ++i) b.Smd(static_cast<int32_t>(i % 1000) * kMm, 0, 5000, 5000, 1, std::to_string(i % 10000));
}

std::string BinaryOnePackageManyElements(size_t bytes) {
  EagleBinaryBuilder b = BinaryStart();
  b.Package("BIG");
  BinaryPads(b, bytes / 2);
  const int elements = static_cast<int>(bytes / 2 / (2 * kRecord));
  for (int i = 0; i < elements; ++i) b.Element(i % 100 * kMm, i / 100 % 100 * kMm, 1, 1, 0, "R" + std::to_string(i + 1), "10k");
  b.Signal("GND");
  b.Contact(1, 1);
  return b.Build();
}

std::string BinaryLongPackageName(size_t bytes) {
  EagleBinaryBuilder b = BinaryStart();
  b.Package(std::string(bytes / 2, 'P'));
  b.Smd(-kMm, 0, 5000, 5000, 1, "1");
  b.Smd(kMm, 0, 5000, 5000, 1, "2");
  const int elements = static_cast<int>(bytes / 2 / (2 * kRecord));
  for (int i = 0; i < elements; ++i) b.Element(i % 100 * kMm, 0, 1, 1, 0, "R" + std::to_string(i + 1), "10k");
  b.Signal("GND");
  b.Contact(1, 1);
  return b.Build();
}

std::string BinaryLongNameManyContacts(size_t bytes) {
  EagleBinaryBuilder b = BinaryStart();
  b.Package("P");
  b.Smd(-kMm, 0, 5000, 5000, 1, "1");
  b.Element(0, 0, 1, 1, 0, std::string(bytes / 2, 'R'), "10k");
  b.Signal("GND");
  for (size_t i = 0; i < bytes / 2 / kRecord; ++i) b.Contact(1, 1);
  return b.Build();
}

// ---- the runs ----

enum class Shape {
  kXmlTwin,
  kXmlOnePackageManyElements,
  kXmlLongElementName,
  kXmlLongPackageName,
  kBinaryTwin,
  kBinaryOnePackageManyElements,
  kBinaryLongPackageName,
  kBinaryLongNameManyContacts,
};

bool IsXml(Shape shape) { return shape <= Shape::kXmlLongPackageName; }

std::string Built(Shape shape, size_t bytes) {
  switch (shape) {
    case Shape::kXmlTwin: return XmlPlainTwin(bytes);
    case Shape::kXmlOnePackageManyElements: return XmlOnePackageManyElements(bytes);
    case Shape::kXmlLongElementName: return XmlLongElementName(bytes);
    case Shape::kXmlLongPackageName: return XmlLongPackageName(bytes);
    case Shape::kBinaryTwin: return BinaryPlainTwin(bytes);
    case Shape::kBinaryOnePackageManyElements: return BinaryOnePackageManyElements(bytes);
    case Shape::kBinaryLongPackageName: return BinaryLongPackageName(bytes);
    case Shape::kBinaryLongNameManyContacts: return BinaryLongNameManyContacts(bytes);
  }
  return {};
}

// The reader writes its traces beside an input file that is there.
void BM_EagleShape(benchmark::State& state, Shape shape) {
  ResetForm1();
  const std::string board = Built(shape, static_cast<size_t>(state.range(0)) * kKilobyte);
  const std::filesystem::path input = std::filesystem::temp_directory_path() / "quorvantel_eagle_budget_bench.brd";
  std::ofstream(input, std::ios::binary) << board;
  Form1->ComboBox5->SetText(input.string());
  for (auto _ : state) {
    Form1->Memo1->Lines.Clear();
    if (IsXml(shape)) ReadEagleXML(board);
    else ReadEagleBRD(board);
    benchmark::DoNotOptimize(PadList.size());
  }
  state.counters["file_kB"] = static_cast<double>(board.size()) / kKilobyte;
  state.counters["pads"] = static_cast<double>(PadList.size());
  state.counters["parts"] = static_cast<double>(ComponentList.size());
  std::filesystem::remove(input);
  for (const char* side : {".TST", ".PIG"}) std::filesystem::remove(std::filesystem::path(input).replace_extension(side));
}

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK_CAPTURE(BM_EagleShape, XmlTwin, Shape::kXmlTwin)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EagleShape, XmlOnePackageManyElements, Shape::kXmlOnePackageManyElements)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EagleShape, XmlLongElementName, Shape::kXmlLongElementName)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EagleShape, XmlLongPackageName, Shape::kXmlLongPackageName)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EagleShape, BinaryTwin, Shape::kBinaryTwin)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EagleShape, BinaryOnePackageManyElements, Shape::kBinaryOnePackageManyElements)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EagleShape, BinaryLongPackageName, Shape::kBinaryLongPackageName)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EagleShape, BinaryLongNameManyContacts, Shape::kBinaryLongNameManyContacts)->Apply(Sizes);

}  // namespace
