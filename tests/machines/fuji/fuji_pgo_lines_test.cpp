// The line emitters of the two PGO dialects: blanks and bare values
// (CP642), tabs and quoted values (CP732).
#include "machines/fuji/fuji_pgo_lines.h"

#include <gtest/gtest.h>

namespace {

// Each case is built once, when the array is initialised. The indent is four blanks per level in
// the CP642 style and one tab per level in the CP732 style, and level 0 gives an empty indent.
TEST(PgoLinesTest, LinesOfBothStyles) {
  const char* const columns[] = {"GCCNN", "GNANS"};
  // Key values stay bare in CP642 and are quoted in CP732, so an empty CP642 value must be passed
  // already quoted.
  struct Case {
    std::string got, want;
  } cases[] = {
      {PgoUnitLine("STRUCT"), R"("UNIT","STRUCT")"},
      {PgoBlockLine(kCp642Style, 1, "HEADER-"), R"(    "BLOCK","HEADER-")"},
      {PgoBlockLine(kCp732Style, 1, "HEADER-"), "\t\"BLOCK\",\"HEADER-\""},
      {PgoRecordLine(kCp642Style, 2, "ELEMENT", "CP642ENVDT-"), R"(        "ELEMENT","CP642ENVDT-")"},
      {PgoRecordLine(kCp732Style, 3, "LEVEL1", "LEL+"), "\t\t\t\"LEVEL1\",\"LEL+\""},
      {PgoKeyLine(kCp642Style, 2, "FILETYPE", "1"), R"(        "FILETYPE",1)"},
      {PgoKeyLine(kCp642Style, 2, "GMKBN", "\"\""), R"(        "GMKBN","")"},
      {PgoKeyLine(kCp732Style, 2, "FILETYPE", "1"), "\t\t\"FILETYPE\",\"1\""},
      {PgoKeyLine(kCp732Style, 2, "PMABAR", ""), "\t\t\"PMABAR\",\"\""},
      {PgoColumnLine(kCp642Style, 2, columns), R"(        "GCCNN","GNANS")"},
      {PgoColumnLine(kCp732Style, 2, columns), "\t\t\"GCCNN\",\"GNANS\""},
      {PgoRowLine(kCp642Style, 2, "1,0.7"), "        1,0.7"},
      {PgoIndent(kCp732Style, 0), ""},
      {PgoQuoted("a b"), "\"a b\""},
  };
  // A failing case shows only its two strings.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
