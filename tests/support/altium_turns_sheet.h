// Altium sheets whose "=Name" chain is written by several owners in turn,
// for the reader's tests and its benchmark alike: link j of the chain
// ("=P<j>" and the parameter P<j>, which names P<j+1> and the last "10k")
// is written under owner 1 + j % owners; every part is named under all
// those owners at the start and under an owner of its own, which holds one
// link of the chain just before the chain's own, spread along it; a last
// "=P0" of owner 1 starts the chain. Every part reads "10k".
#pragma once

#include <cstddef>
#include <string>

// `parts` parts and a chain of 28 links to every 9 parts.
std::string AltiumTurnsSheet(int owners, int parts);
// As many parts as make the sheet `bytes` long, give or take a part.
std::string AltiumTurnsSheetOfSize(int owners, size_t bytes);
