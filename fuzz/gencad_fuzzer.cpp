// GenCAD 1.4 files. Seeds: fomu-pvt.cad (a KiCad export, see
// tests/data/gencad/SOURCES.md) and every_section.cad, written by hand.
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.cad");
  ReadGenCAD(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
