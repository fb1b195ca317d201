/*
 * Checks that the hex golden parser skips comments, blank lines and CRLF, and expands both run
 * notations into bytes.
 */
#include "hex_golden.h"

#include <gtest/gtest.h>

namespace {

TEST(HexGolden, BytesRunsCommentsAndBlankLines) {
  EXPECT_EQ(ParseHexGolden("# only a comment\n\n01 ff\r\n00*3 # run\n7F×2\n"),
            std::string("\x01\xFF\0\0\0\x7F\x7F", 7));
}

}  // namespace
