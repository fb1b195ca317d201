// Texts that go into the attribute values of an XML machine program. The
// files name no encoding, so a reader takes them as UTF-8: the escaped text
// is well-formed whatever bytes the board gave.
#pragma once

#include <string>
#include <string_view>

// The text inside a double-quoted attribute value: & < > and " become
// entities; tab, line feed and carriage return become character references
// (a parser would otherwise fold them to blanks, and the line would break);
// a byte above 0x7F that does not belong to a valid UTF-8 sequence becomes
// the reference of its Latin-1 character; the other control characters,
// which XML 1.0 cannot carry at all, become "?". Everything else is kept
// byte for byte.
std::string XmlAttributeText(std::string_view text);
