// Altium sheets whose parts each see a set of owners shared with other
// parts, for the reader's tests and its benchmark alike: every set of
// `set` of the shared owners is held by `holders` parts in turn (the sets
// taken again from the first while the parts' share of the sheet lasts),
// and the rest of the sheet is a chain of links over a cycle of names
// ("=n0" leaves "=n1", ..., the last "=n0"), each link written by a
// shared owner drawn at random, at rates as unequal as asked. Each shared
// owner's "=N0" starts the cycle for its parts (a name is looked up in
// upper case) and comes again last, so every part walks its set's links;
// a part's own owner holds links of its own, each right after a link of
// the chain and reading the name that link left. A part that runs out of
// the sheet's steps keeps "=N0"; every other part reads a name of the
// cycle.
//
// In the tight form the sheet is written as densely as the reader takes
// it: LF line ends, and the cycle's names one letter each ("a", "b", ...,
// started by "=A"). Padding, where asked, is one part named without an
// OWNERINDEX (owner 0) and, after the chain, its comments of one letter,
// each line also a parameter of that owner: the shortest lines that make
// records.
#pragma once

#include <cstddef>
#include <string>

struct OwnerSetsShape {
  int owners = 8;      // shared owners
  int set = 4;         // of them, under each part
  int holders = 2;     // parts under each set
  int names = 3;       // of the cycle
  int skew = 1;        // owner k + 1 writes `skew` times as many links as owner k
  int own_links = 0;   // of each part's own owner
  bool joining = false;        // each part named under all but one owner of its set partway along the chain
  double parts_share = 0.05;   // of the sheet's bytes, the parts' records and their own links
  bool tight = false;          // LF line ends and one-letter names
  double padding_share = 0;    // of the sheet's bytes, owner 0's short comment lines
};

std::string AltiumOwnerSetsSheet(const OwnerSetsShape& shape, size_t bytes);
// The text a part keeps when the sheet's steps do not reach it ("=N0"),
// and the start of every name of the cycle ("=n").
std::string OwnerSetsStart(const OwnerSetsShape& shape);
std::string OwnerSetsCycle(const OwnerSetsShape& shape);
