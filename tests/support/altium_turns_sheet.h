// Altium sheets whose "=Name" chain is written by several owners in turn,
// for the reader's tests and its benchmark alike: link j of the chain
// ("=P<j>" and the parameter P<j>, which names P<j+1> and the last "10k")
// is written under owner 1 + j % owners; every part is named under all
// those owners at the start and under owners of its own, each of which
// holds one link of the chain just before the chain's own; a last "=P0" of
// owner 1 starts the chain. Every part reads "10k": an own link gives the
// text the chain's gives.
#pragma once

#include <cstddef>
#include <string>

// Where a part's own owners hold their links. The first own owner of part
// p holds the link at p's share of the chain (the parts spread evenly along
// it); own owner m holds the link `m * spacing` links further on, round to
// the chain's start past its end.
struct OwnLinks {
  int owners = 1;    // 0: none, every part named under the owners in turn alone
  long spacing = 0;  // 0: the chain divided among the own owners
};

// `parts` parts and a chain of 28 links to every 9 parts.
std::string AltiumTurnsSheet(int owners, int parts, OwnLinks own = {});
// As many parts as make the sheet `bytes` long, give or take a part.
std::string AltiumTurnsSheetOfSize(int owners, size_t bytes, OwnLinks own = {});

// The turns sheet of one own owner per part, with one more part D<j>
// before its parts for each link j of the chain: D<j> is named under link
// j's owner and under an owner of its own, whose only comment, "=P<j>",
// comes after the chain's last "=P0" and names no parameter of its owner.
// D<j> reads "=P<j+1>" (the last one "10k"), every other part "10k".
std::string AltiumTurnsSheetWithLinkParts(int owners, int parts);
std::string AltiumTurnsSheetWithLinkPartsOfSize(int owners, size_t bytes);
