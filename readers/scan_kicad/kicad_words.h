// Words of one line of a .kicad_pcb, taken from the front with a cursor.
// The line is never copied or shortened, so taking all its words costs its
// length, however long a folded group (a custom pad, a long description)
// makes it; there is no length beyond which a line stops being split.
#pragma once

#include <string>
#include <string_view>

class KicadWords {
 public:
  explicit KicadWords(std::string_view line) : rest_(line) {}

  bool Empty() const { return rest_.empty(); }
  // What is left, from the blank or parenthesis after the last word taken.
  std::string_view Rest() const { return rest_; }

  // Leading codes 0-32 skipped, then the text up to the first blank;
  // parentheses and quotes belong to the word. Empty at the end.
  std::string_view Word();
  // Leading codes 0-32 skipped; a quoted text without its quotes (an
  // unclosed quote takes the rest), otherwise the text up to the first
  // blank or parenthesis. Empty before a parenthesis and at the end. A
  // quote after a backslash does not end a quoted text; the token keeps its
  // escapes as written (layers, numbers and stamps hold none).
  std::string_view Token();
  // The token as KiCad holds the text: a quoted text with its escapes read
  // (SexprText), an unquoted one as written (KiCad 4 and 5 leave part
  // numbers with backslashes unquoted).
  std::string Text();
  // Leading codes 0-32 skipped; whether a quoted text comes next.
  bool AtQuotedText();
  // After a word that opens a group ("(options"), goes past the group's
  // closing parenthesis; quoted texts count as text. A word that opens no
  // group skips nothing.
  void SkipGroup(std::string_view opening_word);

 private:
  void SkipFiller();
  std::string_view rest_;
};

// A word made of closing parentheses only ("))" ends nested groups).
bool IsClosingWord(std::string_view word);
