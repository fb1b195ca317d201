#include "feeders/value_normalisation.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/classify_value.h"

namespace {

// The character at i, or NUL past the end, as a C string reads.
char At(const std::string& text, size_t i) { return i < text.size() ? text[i] : '\0'; }

// One blank off each end per pass, while the pass counter is below the
// shrinking length: five leading blanks keep one.
void TrimOneBlankPerPass(std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (!text.empty() && text.back() == ' ') text.pop_back();
  }
}

// Every O (any case) takes the two characters after it and becomes one
// blank, and an S right after that blank goes too: "10K OHMS" -> "10K  ".
void DropOhms(std::string& text) {
  if (UpperText(text).find("OHM") == std::string::npos) return;
  for (size_t i = 0; i < text.size(); ++i) {
    if (UpperAscii(text[i]) != 'O') continue;
    text.replace(i, 3, " ");
    if (UpperAscii(At(text, i + 1)) == 'S') text.erase(i + 1, 1);
  }
}

struct Slot {
  std::string word;
  bool stored = false;
  void Store(std::string w) {
    word = std::move(w);
    stored = true;
  }
};

struct ValueWords {
  explicit ValueWords(const std::string& footprint) : value(footprint) {}
  classify::ValueChoice value;
  Slot describing, voltage, current, power, tolerance;
};

// A leading blank gives an empty first word; a trailing blank no word.
std::vector<std::string> CutAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    const size_t blank = text.find(' ', start);
    if (blank == std::string::npos) {
      words.push_back(text.substr(start));
      break;
    }
    words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  return words;
}

void ClassifyWord(const std::string& w, char letter, ValueWords& words) {
  const std::string W = UpperText(w);
  if (classify::IsMaterialWord(W)) {
    if (!words.describing.stored) words.describing.Store(W);
  } else if (w.find('%') != std::string::npos) {
    words.tolerance.Store(w);
  } else if (HasAnyOf(w, "FH") || HasAnyOf(W, "PNU") || HasAnyOf(W, "KMR")) {
    words.value.OfferCandidate(w);
  } else if (W.find('V') != std::string::npos) {
    words.voltage.Store(W);
  } else if (w.find('W') != std::string::npos) {
    words.power.Store(w);
  } else if (w.find('A') != std::string::npos) {
    words.current.Store(w);
  } else if (letter == 'R' && !HasLetter(w)) {
    words.value.OfferBareNumber(w);
  }
}

// "4K7" -> "4.7K", "4U7F" -> "4.7UF": the letter between the digits is the
// decimal point and moves in front of the first F, H or O (or to the end).
void MoveDecimalLetter(std::string& text) {
  size_t unit = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsOneOf(UpperAscii(text[i]), "FHO")) {
      unit = i;
      break;
    }
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsLetter(text[i]) && IsDigit(At(text, i + 1))) {
      const char letter = text[i];
      text[i] = '.';
      text.insert(unit, 1, letter);
      return;
    }
  }
}

float MultiplierOf(char c) {
  switch (c) {
    case 'p': case 'P': return 1e-12f;
    case 'n': case 'N': return 1e-9f;
    case 'u': case 'U': return 1e-6f;
    case 'm': return 1e-3f;
    case 'k': case 'K': return 1e3f;
    case 'M': return 1e6f;
    default: return 1.0f;
  }
}

// " 4.70k", "100.00n", "10.00 ": the value scaled to its engineering prefix.
// Exact decades go to the upper prefix because the logarithm is rounded to
// single precision first ("1n" gives " 1.00n", not "1000.00p").
std::string EngineeringForm(const std::string& text) {
  const size_t multiplier_at = text.find_first_not_of("0123456789.,");
  const float multiplier = multiplier_at == std::string::npos ? 1.0f : MultiplierOf(text[multiplier_at]);
  const float v = static_cast<float>(CAtof(text) * static_cast<double>(multiplier));
  const float e = static_cast<double>(v) > 1e-14 ? static_cast<float>(std::log10(static_cast<double>(v))) : 0.0f;
  struct Prefix {
    float below;
    char prefix;
    float scale;
  };
  static constexpr Prefix kPrefixes[] = {
      {-12, ' ', 1.0f}, {-9, 'p', 1e-12f}, {-6, 'n', 1e-9f}, {-3, 'u', 1e-6f}, {0, 'm', 1e-3f},
      {3, ' ', 1.0f},   {6, 'k', 1e3f},    {9, 'M', 1e6f},   {12, 'G', 1e9f},
  };
  char prefix = ' ';
  float scale = 1.0f;
  for (const Prefix& row : kPrefixes) {
    if (e < row.below) {
      prefix = row.prefix;
      scale = row.scale;
      break;
    }
  }
  const float scaled = v / scale;
  return Format("%5.2f", static_cast<double>(scaled)) + prefix;
}

}  // namespace

char NormalisationClass(char class_letter) {
  const char letter = UpperAscii(class_letter);
  return IsOneOf(letter, "RCLZ") ? letter : '\0';
}

namespace {

struct Normalised {
  std::string text;
  bool kept_as_written = false;
};

Normalised Normalise(std::string text, char class_letter, const ValueNormalisationOptions& options,
                     const std::string& footprint) {
  const char letter = NormalisationClass(class_letter);
  const bool passive = letter == 'R' || letter == 'C' || letter == 'L';
  TrimOneBlankPerPass(text);
  if (passive) classify::ReadMicroSignsAsU(text);
  classify::ShrinkBlankRuns(text);
  classify::JoinPrefixes(text);
  if (IsLetter(At(text, 0)) || text.find('-') != std::string::npos) return {text, true};

  ValueWords words(footprint);
  if (options.advanced_reading) {
    if (letter == 'Z' && IsDigit(At(text, 0))) classify::ZenerVoltage(text);
    if (passive) {
      DropOhms(text);
      classify::SeparateParts(text, letter);
      classify::ShrinkBlankRuns(text);
      for (const std::string& word : CutAtBlanks(text)) ClassifyWord(word, letter, words);
      text = words.value.Value();
    }
  }
  if (passive) MoveDecimalLetter(text);
  if (text.empty())
    text = options.blank_means_nf ? "NF" : "blank";
  else if (passive && IsDigit(text[0]))
    text = EngineeringForm(text);
  for (const Slot* slot : {&words.describing, &words.voltage, &words.current, &words.power, &words.tolerance}) {
    if (!slot->stored) continue;
    text += ' ';
    text += slot->word;
  }
  return {text, false};
}

}  // namespace

std::string NormaliseValueText(std::string value, char class_letter, const ValueNormalisationOptions& options,
                               const std::string& footprint) {
  return Normalise(std::move(value), class_letter, options, footprint).text;
}

std::string NormaliseValue(const std::string& value, char class_letter, const std::string& footprint) {
  ValueNormalisationOptions options;
  options.advanced_reading = Form1->CheckBox6->Checked();
  options.blank_means_nf = Form1->CheckBox8->Checked();
  Normalised result = Normalise(value, class_letter, options, footprint);
  if (!result.kept_as_written) LogBoardText(result.text);
  return result.text;
}
