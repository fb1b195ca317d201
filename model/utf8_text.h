// UTF-8 characters in texts that may as well be in an 8-bit code page: a byte
// above 0x7F counts as part of a character only where it stands in a valid
// UTF-8 sequence, so a code-page text keeps every byte where it stands.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the valid UTF-8 sequence that starts at `at`, or 0: no
// overlong forms, no surrogates, nothing beyond U+10FFFF.
size_t Utf8SequenceLength(std::string_view text, size_t at);

// The text's first `limit` bytes, ending before a UTF-8 character that the cut
// would split: a cut text stays valid UTF-8 where the text was. A byte of
// its own (0xB0 or 0xB5 of a code page, a lead byte without its following
// bytes) is no character, and the cut stays at `limit`.
std::string_view CutBeforeSplitCharacter(std::string_view text, size_t limit);
