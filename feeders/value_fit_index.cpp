#include "feeders/value_fit_index.h"

#include <algorithm>

#include "feeders/text_set_matcher.h"
#include "model/keyed_hash.h"
#include "model/text_search.h"

namespace {

// The distinct texts of a list, and which entries hold each.
struct DistinctTexts {
  std::vector<std::string_view> texts;
  std::vector<std::vector<size_t>> holders;  // ascending
  std::vector<uint32_t> of_entry;

  explicit DistinctTexts(const std::vector<std::string_view>& entries) {
    KeyedTextMap<uint32_t, std::string_view> ids;
    of_entry.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      const auto [it, inserted] = ids.try_emplace(entries[i], static_cast<uint32_t>(texts.size()));
      if (inserted) {
        texts.push_back(entries[i]);
        holders.emplace_back();
      }
      holders[it->second].push_back(i);
      of_entry.push_back(it->second);
    }
  }
};

}  // namespace

// Few distinct texts on either side are tested pair by pair: a search
// costs a byte or so per byte, building the matchers many times that.
constexpr size_t kPairsTestedDirectly = 64;

struct ValueFitIndex::Parts {
  DistinctTexts values;
  DistinctTexts probes;
  bool direct;
  TextSetMatcher value_matcher;
  // For each distinct probe, the distinct values longer than it that hold
  // it; a value of the probe's length or shorter is found by scanning the
  // probe.
  std::vector<std::vector<uint32_t>> longer_holders;
  // Tested pair by pair: the distinct values that fit each distinct probe,
  // once worked out.
  std::vector<std::vector<uint32_t>> direct_fits;
  std::vector<bool> direct_done;

  Parts(const std::vector<std::string_view>& v, const std::vector<std::string_view>& p)
      : values(v),
        probes(p),
        direct(values.texts.size() * probes.texts.size() <= kPairsTestedDirectly),
        value_matcher(direct ? std::vector<std::string_view>() : values.texts),
        longer_holders(probes.texts.size()) {
    if (direct) {
      direct_fits.resize(probes.texts.size());
      direct_done.assign(probes.texts.size(), false);
      return;
    }
    TextSetMatcher probe_matcher(probes.texts);
    for (uint32_t value = 0; value < values.texts.size(); ++value)
      probe_matcher.Scan(values.texts[value], [&](uint32_t probe) {
        if (probes.texts[probe].size() < values.texts[value].size()) longer_holders[probe].push_back(value);
      });
  }
};

ValueFitIndex::ValueFitIndex(const std::vector<std::string_view>& values, const std::vector<std::string_view>& probes)
    : parts_(std::make_unique<Parts>(values, probes)) {}

ValueFitIndex::~ValueFitIndex() = default;

void ValueFitIndex::Fitting(size_t probe, std::vector<size_t>& out) {
  Parts& p = *parts_;
  out.clear();
  auto add = [&](uint32_t value) {
    const std::vector<size_t>& holders = p.values.holders[value];
    out.insert(out.end(), holders.begin(), holders.end());
  };
  const uint32_t distinct = p.probes.of_entry[probe];
  const std::string_view probe_text = p.probes.texts[distinct];
  if (p.direct) {
    // Worked out once for each distinct probe: thousands of rows of one
    // value would otherwise search long values again for each row.
    std::vector<uint32_t>& fits = p.direct_fits[distinct];
    if (!p.direct_done[distinct]) {
      p.direct_done[distinct] = true;
      for (uint32_t value = 0; value < p.values.texts.size(); ++value) {
        const std::string_view value_text = p.values.texts[value];
        // Only the shorter of the two can lie within the other: it is the
        // one searched for.
        if (value_text.size() <= probe_text.size() ? ContainsText(probe_text, value_text)
                                                   : ContainsText(value_text, probe_text))
          fits.push_back(value);
      }
    }
    for (const uint32_t value : fits) add(value);
  } else {
    p.value_matcher.Scan(probe_text, add);
  }
  for (const uint32_t value : p.longer_holders[distinct]) add(value);
  std::sort(out.begin(), out.end());
}
