/*
 * Turns hand-written hex text into bytes. ParseHexGolden reads line by line, cuts each "#" comment
 * and splits the rest on whitespace. AppendToken turns each token into one byte or a run of equal
 * bytes with HexDigit. A bad token fails the running test but parsing goes on. ReadHexGolden reads
 * the file and parses it.
 */
#include "hex_golden.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/text_file.h"

namespace {

// -1 marks a character that is not a hex digit, so the caller can reject the token.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One token: "4F", "00*16" or "00×16". False when it is neither.
bool AppendToken(const std::string& token, std::string& bytes) {
  // "7F*14" gives byte 0x7F with rest "*14", so fourteen bytes are appended.
  if (token.size() < 2 || HexDigit(token[0]) < 0 || HexDigit(token[1]) < 0) return false;
  const char byte = static_cast<char>(HexDigit(token[0]) * 16 + HexDigit(token[1]));
  std::string rest = token.substr(2);
  size_t count = 1;
  if (!rest.empty()) {
    if (rest.rfind("*", 0) == 0)
      rest.erase(0, 1);
    else if (rest.rfind("\xC3\x97", 0) == 0)
      rest.erase(0, 2);
    else
      return false;
    // At most six digits keeps stoul from overflowing and a run under a million bytes; "00*0"
    // appends nothing.
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos || rest.size() > 6) return false;
    count = std::stoul(rest);
  }
  bytes.append(count, byte);
  return true;
}

}  // namespace

std::string ParseHexGolden(std::string_view text) {
  std::string bytes;
  LineReader lines(text);
  std::string line;
  while (lines.Next(line)) {
    const size_t comment = line.find('#');
    if (comment != std::string::npos) line.resize(comment);
    std::istringstream tokens(line);
    std::string token;
    // A rejected token appends nothing, so the bytes after it shift earlier.
    while (tokens >> token)
      EXPECT_TRUE(AppendToken(token, bytes)) << "hex golden line " << lines.LineNumber() << ": " << token;
  }
  return bytes;
}

std::string ReadHexGolden(const std::string& path) {
  std::string text;
  EXPECT_TRUE(ReadFileBytes(path, text)) << path;
  return ParseHexGolden(text);
}
