// A plain model of the Altium sheet reader's "=Name" comments, for the
// tests that check the reader against it.
//
// The model keeps the rule as plainly as it can be stated: every comment
// written into each part of its owner at once, one pending entry per part
// and "=Name" comment, each entry walking its owner's parameters from the
// last at the sheet's end. It is slow (parts x comments x parameters) but
// plain; the reader must give exactly what it gives. Texts are taken as
// the reader's work buffers hold them: 511 characters of a name, of a
// designator and of what a part carries, and of an "=Name" text one more,
// so that the name it gives keeps its 511.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/globals.h"
#include "readers/scan_schad/altium_value_comments.h"

// The fields of a record that the comments take; a field a record does
// not have is empty, as is an owner index that is no number.
struct AltiumRecord {
  std::string record;
  int owner = 0;
  std::string name;
  std::string text;
};

// One record line of a sheet: its RECORD, OWNERINDEX, NAME and TEXT.
std::string AltiumRecordLine(const std::string& record, int owner, const std::string& name, const std::string& text);

// Records of a sheet whose keys hold no CR and whose fields all hold '=':
// what the generated and the real sheets are. The last of a key counts.
std::vector<AltiumRecord> AltiumRecordsOf(const std::string& sheet);

// Designator to comment over the sheets read one after the other, in the
// order the components were made.
class ModelOfComments {
 public:
  void ReadSheet(const std::string& sheet) { ReadRecords(AltiumRecordsOf(sheet)); }
  void ReadRecords(const std::vector<AltiumRecord>& records);
  const std::vector<std::pair<std::string, std::string>>& Comments() const { return comments_; }
  // The same, each part's last comment as it was written, before any
  // "=Name" of it was read.
  const std::vector<std::pair<std::string, std::string>>& LastComments() const { return last_comments_; }
  // Of each part whose last comment names a parameter and that an owner's
  // firing comment reaches, by its place in Comments(): the steps walking it
  // alone takes, as the rule states the walk. At every comment its chain
  // fires, and once where the chain ends, the next comment is looked up
  // among the part's owners with a firing comment that reaches it, or among
  // the owners of the sheet with firing comments of the text in hand where
  // those are fewer: for each, a lookup (a step) and a binary search among
  // the firing comments of one owner and the text, charged as a search over
  // the most any owner has (a step, and one more for each further 8
  // halvings past 127 of them); two steps at the least. Of the last sheet
  // read.
  const std::vector<std::pair<size_t, size_t>>& WalksAlone() const { return walks_alone_; }

 private:
  void WalkAlone(const std::vector<std::pair<int, std::string>>& reaching,
                 const std::map<size_t, std::map<int, size_t>>& part_owners,
                 const std::map<std::pair<int, std::string>, std::string>& last_parameters);

  std::map<std::string, size_t> index_;
  std::vector<std::pair<std::string, std::string>> comments_;
  std::vector<std::pair<std::string, std::string>> last_comments_;
  std::vector<std::pair<size_t, size_t>> walks_alone_;
};

// The sheet's records handed to the resolver of "=Name" comments, as the
// reader hands them, with `steps` to take however large the sheet; `parts`
// gets the sheet's components, each with its comment. With `audit`, how
// the steps were spent.
void ResolveAltiumRecords(const std::vector<AltiumRecord>& sheet, size_t steps, std::deque<T_Component>& parts,
                          ValueComments::StepAudit* audit = nullptr);
