// The readers' toolkit for taking a line apart. Word-taking helpers return
// the word and leave the rest of the line, from the separator on, in `line`.
// None of them fails: bad input gives empty texts or 0.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class OutputFile;

// The longest line NextWord still splits; longer lines are one word.
constexpr size_t kNextWordLimit = 1450;

std::string TrimLeftText(std::string text);   // drops leading codes 0-32
std::string TrimRightText(std::string text);  // drops trailing blanks only
std::string TrimText(std::string text);
// The text without the blanks and tabs around it.
std::string_view TrimBlanksAndTabs(std::string_view text);

std::string NextWord(std::string& line);
std::string SplitFirstWord(std::string& line);
// A quoted text of an s-expression reads its escapes (SexprText); an
// unquoted token is taken as written.
std::string NextSexprToken(std::string& line);
std::string TakeQuotedText(std::string& line);
std::string TakeTangoQuoted(std::string& line);

// Where the quoted text opened at text[open] closes: the next quote that no
// backslash escapes, or npos when the text runs to the end. A backslash
// escapes the character after it, whatever it is: \\\" does not close
// the text, \\" does. One pass, so the cost is the text's length whatever
// its characters.
size_t SexprClosingQuote(std::string_view text, size_t open);
// The text of a quoted s-expression token as it is meant: "\"" is a quote
// of the text and "\\" one backslash; any other backslash stays as written.
std::string SexprText(std::string_view quoted);

std::string RemoveQuotes(std::string text);
std::string RemoveBrackets(std::string text);
std::string OpenBracketToBlank(std::string text);
std::string UnderscoreToBlank(std::string text);
std::string BracketsToBlank(std::string text);
void StripLibraryPrefix(std::string& text);
void CutAtLastUnderscore(std::string& text);

// strtol with base 0, saturated to 32 bits; no number gives 0.
int TextToInt(const std::string& text);
// Decimal text only (sign, digits, ".", fraction, exponent), in single
// precision; "0x10" and "1,5" read as far as they are decimal (0 and 1), a
// text without a number as 0. The words "nan", "inf" and "infinity" read as
// what they name (ReadNonFiniteWord), and an infinity stays one here, where
// a number beyond the float range is held at its end (StoreAsFloat).
float TextToFloat(std::string_view text);
// The same reading in double precision, for converters that keep it.
double TextToDouble(std::string_view text);
// The leading decimal number of a text (blanks skipped, sign, digits, ".",
// fraction, exponent) as TextToDouble reads it, or empty when there is none.
// Hexadecimal is no number in CAD files: "0x10" yields its leading "0". What
// follows it in a length word is the word's unit.
std::string_view LeadingDecimal(std::string_view text);
// "nan", "inf" or "infinity" in any case, signed or not, where a number
// stands: blanks before it, after it the end of the text or a character
// that is no letter, digit or "_" ("nan)", "-inf,"), or a length unit glued
// on as lengths carry theirs, in every spelling the length converters read
// ("nanmm", "-infmil", "infmils", "infinch", "naninches", "nanin"). Gives
// NaN or the infinity of its sign: a value no board holds, so that the part
// it belongs to is not placed rather than placed at 0. False for any other
// text: "information" or "nanometre" are words, and read as 0.
bool ReadNonFiniteWord(std::string_view text, double& value);
// A number that is the whole text but for closing parentheses after it
// ("-12.7", "0.254))"): a sign, up to 15 digits and a point, no blank, no
// exponent, no unit. Its value is TextToDouble's; false for any other text.
bool ReadPlainDecimal(std::string_view text, double& value);

void TraceLine(OutputFile& trace, std::string_view text);
void CountIgnoredLine(OutputFile& trace, std::string_view line);
