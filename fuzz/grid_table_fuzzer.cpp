// A grid table file loaded into the library grid (fixed first column) and
// into the component-list grid (no fixed column). The loads read a named
// file, so the bytes go through a file in the scratch folder.
#include <cstdio>

#include "app/form1.h"
#include "feeders/grid_table_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  const std::string path = FuzzScratchFolder() + "table.csv";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  Form1->Edit24->SetText(path);
  Form1->Edit33->SetText(path);
  LoadGridFromCSV(Form1->StringGrid2);
  LoadGridFromCSVNoIndex(Form1->StringGrid6);
  FuzzCleanUp();
  return 0;
}
