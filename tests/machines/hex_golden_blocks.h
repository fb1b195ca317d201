// A binary program held against its hex golden file block by block: the
// golden file's heading lines (a line that is only a comment, "# block 2,
// part record: 10k") name the block that each following byte belongs to,
// so a failure says which block and which offset inside it went wrong
// instead of printing two whole programs.
#pragma once

#include <gtest/gtest.h>

#include <string>

testing::AssertionResult SameAsHexGolden(const std::string& actual, const std::string& golden_path);
