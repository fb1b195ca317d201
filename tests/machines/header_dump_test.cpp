#include "machines/header_dump.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "machines/machine_test_support.h"

namespace {

using testing::ElementsAre;

class HeaderDumpTest : public MachineWriterTest {};

// The ".PIG" dump is binary: a value byte 0A stays one byte.
TEST_F(HeaderDumpTest, TextLinesAndFortyEightBytes) {
  EXPECT_EQ(HeaderDumpEntry(1, 10856), (std::array<uint8_t, 4>{0x01, 0x68, 0x2A, 0x00}));
  EXPECT_EQ(HeaderDumpEntry(2, 0x0A0B0C0D), (std::array<uint8_t, 4>{0x02, 0x0D, 0x0C, 0x00}));
  std::array<uint32_t, 12> values{};
  values[0] = 10856;
  values[3] = 0x0A0A0A;
  ASSERT_TRUE(WriteHeaderDump(values));
  const std::string text = Output("board.TST");
  EXPECT_EQ(text.substr(0, 26), "01 68 2A 00 \r\n02 00 00 00 ");
  EXPECT_EQ(text.size(), 12u * 14u);
  const std::string bytes = Output("board.PIG");
  ASSERT_EQ(bytes.size(), 48u);
  EXPECT_EQ(bytes.substr(12, 4), std::string("\x04\x0A\x0A\x0A", 4));
  EXPECT_THAT(LogLines(), ElementsAre(ScratchFile("board.PIG")));
}

// A dump file that cannot be opened is logged; the other one, which holds
// the same dump, is written all the same and named as written.
TEST_F(HeaderDumpTest, UnopenableFileIsLogged) {
  std::filesystem::create_directory(ScratchFile("board.PIG"));
  EXPECT_FALSE(WriteHeaderDump({}));
  EXPECT_EQ(Output("board.TST").size(), 12u * 14u);
  EXPECT_THAT(LogLines(), ElementsAre("cannot open file " + ScratchFile("board.PIG") + " (it is a folder); written: " +
                                      ScratchFile("board.TST")));
}

}  // namespace
