/*
 * Checks how TCharBuffer splits comma-separated bytes into rows of fields: quotes, doubled quotes,
 * each form of line end inside and outside quotes, very long fields, and a quoted field still open
 * when the bytes run out. ReadRows drives the reader as a caller does, calling ExtractRowValues
 * while Pos is below Size and stopping at the first failure, so each case compares the whole list
 * of rows it yields. A separate test checks that ConfirmEndOfTextField only looks ahead and leaves
 * Pos where it was.
 */
#include "feeders/charbuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The rows read, and whether reading ended on a quoted field that never closed.
struct ReadResult {
  Rows rows;
  bool unterminated = false;
};

// Reads rows as the table loaders do: while bytes remain, one row per call.
ReadResult ReadRows(const std::string& bytes) {
  TCharBuffer reader(bytes);
  ReadResult result;
  std::vector<std::string> values;
  // On empty input no call is made, so "" gives no rows at all, not one row holding an empty
  // field.
  while (reader.Pos < reader.Size) {
    if (!reader.ExtractRowValues(values)) {
      result.unterminated = true;
      EXPECT_EQ(reader.Error(), "Unterminated string at end of file.");
      // The row is kept even on failure, holding the fields finished before the open quote:
      // "a,\"never closed" gives {"a"}.
      result.rows.push_back(values);
      break;
    }
    result.rows.push_back(values);
  }
  return result;
}

TEST(CharBuffer, ReadsRowsOfTheTableDialect) {
  // Both lengths run to thousands of bytes, and the expected rows hold the whole strings, so any
  // field cut short or split into two fails its case.
  const std::string long_field(9000, 'x');
  const std::string long_quoted(10000, 'q');
  struct Case {
    const char* what;
    std::string bytes;
    Rows rows;
  };
  const Case cases[] = {
      {"three fields", "a,b,c\r\n", {{"a", "b", "c"}}},
      {"comma and blank inside quotes", "\"x, y\",z\r\n", {{"x, y", "z"}}},
      {"doubled quotes give one quote each", "\"one\"\"two\"\"\"\r\n", {{"one\"two\""}}},
      {"blanks between a closing quote and its comma begin the next field", "\"a\"  ,b\r\n", {{"a", "  b"}}},
      {"blanks between a closing quote and the line end are dropped", "\"a\" \t\r\nb\r\n", {{"a"}, {"b"}}},
      {"text before an opening quote is dropped", "ab\"cd\"\r\n", {{"cd"}}},
      {"line break inside quotes", "\"l1\r\nl2\",x\r\ny\r\n", {{"l1\r\nl2", "x"}, {"y"}}},
      {"quoted field closed by the last byte", "a,\"b\"", {{"a", "b"}}},
      {"blanks after the last quoted field", "\"b\"   ", {{"b"}}},
      {"line of only CR LF", "\r\n", {{""}}},
      {"comma before the line end", "a,\r\n", {{"a", ""}}},
      {"empty quoted field", "\"\",x\r\n", {{"", "x"}}},
      {"LF alone ends a row", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"a CR alone ends a row, each of a run", "a\r\rb\r\r\nc", {{"a"}, {""}, {"b"}, {"c"}}},
      {"last row without a line end keeps its last byte", "a,bc", {{"a", "bc"}}},
      // Inside quotes each line end comes back as one CR LF, whatever its
      // form, and so does each CR of a run that no LF ends.
      {"LF inside quotes", "\"a\nb\"\n", {{"a\r\nb"}}},
      {"CR LF inside quotes", "\"a\r\nb\"\r\n", {{"a\r\nb"}}},
      {"lone CR inside quotes", "\"a\rb\"\r", {{"a\r\nb"}}},
      {"CR CR LF inside quotes", "\"a\r\r\nb\"\r\r\n", {{"a\r\nb"}}},
      {"a CR run without LF inside quotes", "\"a\r\r\rb\"", {{"a\r\n\r\n\r\nb"}}},
      {"empty lines inside quotes", "\"a\n\nb\r\n\r\nc\r\r\n\r\r\nd\"", {{"a\r\n\r\nb\r\n\r\nc\r\n\r\nd"}}},
      {"line end right after the opening quote and before the closing one", "\"\r\r\n\n\",x",
       {{"\r\n\r\n", "x"}}},
      {"stray quote inside quoted text is dropped", "\"a\"b\"\r\n", {{"ab"}}},
      {"long unquoted field stays whole", long_field + "\r\nnext\r\n", {{long_field}, {"next"}}},
      {"quoted field longer than any buffer", "\"" + long_quoted + "\",1\r\n", {{long_quoted, "1"}}},
      {"nothing to read", "", {}},
  };
  for (const auto& c : cases) {
    const ReadResult result = ReadRows(c.bytes);
    EXPECT_FALSE(result.unterminated) << c.what;
    EXPECT_EQ(result.rows, c.rows) << c.what;
  }
}

TEST(CharBuffer, EndInsideQuotesIsAnErrorAfterTheFinishedFields) {
  // The header row reads normally; the second row keeps "a", and the open field after it is not
  // returned.
  const ReadResult result = ReadRows("h1,h2\r\na,\"never closed");
  ASSERT_TRUE(result.unterminated);
  EXPECT_EQ(result.rows, (Rows{{"h1", "h2"}, {"a"}}));
  // A doubled quote at the very end is text, so the field is still open.
  EXPECT_TRUE(ReadRows("\"ab\"\"").unterminated);
}

TEST(CharBuffer, ConfirmEndOfTextFieldLeavesThePositionAlone) {
  struct Case {
    std::string rest;  // the bytes after a quote
    bool closes;
  };
  // A quote closes its field when only blanks or tabs stand between it and a comma, a line end of
  // any form, or the end of the bytes: "\rx" closes because the CR ends the line, while "  x" does
  // not.
  const Case cases[] = {{"", true},       {",x", true},  {" \t,x", true}, {"\r\n", true},  {"\n", true},
                        {"\r", true},     {"x", false},  {"  x", false},  {"\rx", true},  {" \r,", true}};
  for (const auto& c : cases) {
    TCharBuffer reader(c.rest);
    EXPECT_EQ(reader.ConfirmEndOfTextField(), c.closes) << c.rest;
    // The check only looks ahead; it must not consume the bytes it inspects.
    EXPECT_EQ(reader.Pos, 0u) << c.rest;
  }
}

}  // namespace
