#include "model/mapped_file.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "test_support.h"

namespace {

using MappedFileTest = BoardTest;

TEST_F(MappedFileTest, GivesTheFileBytesAndRefusesWhatIsNoPlainFile) {
  const std::string path = ScratchFile("board.kicad_pcb");
  const std::string bytes = std::string("(kicad_pcb\r\n\0x\x1a", 15) + std::string(3 * 4096 + 17, 'a');
  WriteFile(path, bytes);
  MappedFile file;
  ASSERT_TRUE(file.Open(path));
  EXPECT_EQ(file.Bytes(), bytes);

  const std::string empty = ScratchFile("empty.kicad_pcb");
  WriteFile(empty, "");
  MappedFile nothing;
  EXPECT_TRUE(nothing.Open(empty));
  EXPECT_TRUE(nothing.Bytes().empty());

  MappedFile bad;
  EXPECT_FALSE(bad.Open(ScratchFile("missing.kicad_pcb")));
  EXPECT_FALSE(bad.Open(Scratch().string()));
  EXPECT_FALSE(bad.Open("/dev/null"));
  EXPECT_TRUE(bad.Bytes().empty());
}

// Pages handed back are read again from the file: a reader that looks back
// (the line number of a cut-off file) still sees the same bytes. Small files
// are copied, not mapped, and read the same.
TEST_F(MappedFileTest, ReleasedPagesReadTheSameAgain) {
  const long page = sysconf(_SC_PAGESIZE);
  // Large enough to be mapped (smaller inputs are copied into memory).
  std::string bytes(33u << 20, ' ');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  const std::string path = ScratchFile("board.kicad_pcb");
  WriteFile(path, bytes);
  MappedFile file;
  ASSERT_TRUE(file.Open(path));
  MappedFile moved = std::move(file);
  const std::string_view view = moved.Bytes();
  ASSERT_EQ(view, bytes);
  ReleaseMappedPages(view.data() + 1, view.data() + view.size() - 1);
  EXPECT_EQ(view, bytes);

  // Memory of no mapping is left alone.
  std::string heap(static_cast<size_t>(4 * page), 'x');
  ReleaseMappedPages(heap.data(), heap.data() + heap.size());
  EXPECT_EQ(heap, std::string(static_cast<size_t>(4 * page), 'x'));
}

}  // namespace
