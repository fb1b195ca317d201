// Aho-Corasick over a set of distinct texts: one pass over another text
// reports every one of them that occurs in it, each once per pass. The
// table commands find through it which values or packages lie within a
// feeder's value or pattern without testing them one by one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/keyed_hash.h"

class TextSetMatcher {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  explicit TextSetMatcher(const std::vector<std::string_view>& texts);

  // Calls report(id) once for each text of the set that occurs in `text`.
  template <typename Report>
  void Scan(std::string_view text, Report&& report) {
    ++pass_;
    // The empty text occurs in every text, the empty one included.
    if (nodes_[0].text != kNone) {
      stamps_[0] = pass_;
      report(nodes_[0].text);
    }
    uint32_t node = 0;
    for (const char c : text) {
      node = Step(node, c);
      // A node already stamped in this pass had its whole chain reported.
      for (uint32_t hit = nodes_[node].text != kNone ? node : nodes_[node].next_text;
           hit != kNone && stamps_[hit] != pass_; hit = nodes_[hit].next_text) {
        stamps_[hit] = pass_;
        report(nodes_[hit].text);
      }
    }
  }

 private:
  // Most nodes of long texts have one child: it is found without hashing,
  // and only the further children of a node go into the table of edges.
  struct Node {
    uint32_t fallback = 0;
    uint32_t text = kNone;       // the text ending here
    uint32_t next_text = kNone;  // the nearest fallback where a text ends
    uint32_t first_child = kNone;
    uint32_t next_sibling = kNone;
    char label = 0;  // the byte on the edge into this node
    bool branches = false;
  };

  static uint64_t EdgeKey(uint32_t node, char c) {
    return static_cast<uint64_t>(node) << 8 | static_cast<unsigned char>(c);
  }
  uint32_t AddChild(uint32_t node, char c);
  uint32_t Child(uint32_t node, char c) const;
  uint32_t Step(uint32_t node, char c) const;

  std::vector<Node> nodes_;
  KeyedNumberMap<uint64_t, uint32_t> edges_;
  std::vector<uint32_t> stamps_;
  uint32_t pass_ = 0;
};
