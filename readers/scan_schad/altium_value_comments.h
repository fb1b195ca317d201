// The comments of one Altium sheet's parts. A comment record reaches every
// part its owner has so far, and a comment "=Name" stands for the owner's
// parameter of that name, which may stand anywhere on the sheet. Sheets
// written by a script hold tens of thousands of such comments under one
// owner of a hundred parts: the comments are only listed as they come and
// each part's comment worked out once, at the sheet's end, with the
// owners' parameters looked up by name in a table instead of walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/globals.h"
#include "model/open_hash_table.h"
#include "readers/scan_schad/text_store.h"

class ValueComments {
 public:
  // Owners are positions in the reader's list of owners, parts its numbers
  // for the components, each with one number on the sheet.
  explicit ValueComments(size_t expected_records);

  // The part is one of the owner's from now on.
  void AddPart(size_t owner, size_t part, T_Component* component);
  // A comment record of an owner; one without parts so far reaches nothing.
  void AddComment(size_t owner, std::string_view text);
  // A parameter record (RECORD=41) of an owner.
  void AddParameter(size_t owner, std::string_view name, std::string_view text);
  // Writes every reached part's comment, each "=Name" read as its
  // parameter.
  void Resolve();

 private:
  struct OwnerState {
    bool has_parts = false;
    int last_comment = -1;
  };
  struct PartLink {
    size_t owner;
    size_t part;
    size_t first_comment;  // the owner's comments from this one on reach the part
  };
  struct Comment {
    size_t owner;
    TextStore::Span text;
  };
  struct Parameter {
    size_t owner;
    TextStore::Span name;  // upper case
    TextStore::Span text;
  };
  // The "=Name" comments of one text and owner, in sheet order: run r's
  // comment numbers are run_comments_[run_starts_[r] .. run_starts_[r + 1]).
  struct CommentRun {
    size_t owner;
    TextStore::Span text;
  };
  // One owner of the part being resolved, with the first of its comments
  // that reaches the part.
  struct Reach {
    size_t owner;
    size_t first_comment;
  };
  // The parameter a chain of "=Name" texts ends with after a comment fired,
  // for the parts of one set of owners.
  struct RememberedEnd {
    uint32_t owner_set = UINT32_MAX;
    uint32_t parameter = 0;
  };

  OwnerState& Owner(size_t owner);
  void IndexParameters();
  void IndexValueComments();
  void IndexRunsByText();
  const Parameter* FindParameter(size_t owner, std::string_view upper_name);
  int FindRun(size_t owner, std::string_view text);
  int FindTextGroup(std::string_view text);
  // The first comment of the run from `from` on, when the run's owner has
  // the parameter it names; sets `at` and `parameter` when it comes before
  // `at`.
  void TakeEarlier(size_t run, std::string_view upper_name, size_t from, size_t& at, const Parameter*& parameter);
  // The first comment from `from` on, of the part being resolved, that
  // reads `comment` and whose owner has the parameter it names.
  bool NextFiring(std::string_view comment, size_t from, size_t& at, const Parameter*& parameter);
  std::string_view ChainEnd(size_t fired, const Parameter* parameter);
  size_t OwnerSetOfReach();
  void GatherReach(const PartLink* links, size_t count);
  bool ResolvedComment(std::string_view& comment);

  std::vector<OwnerState> owners_;
  std::vector<PartLink> links_;
  std::vector<Comment> comments_;
  std::vector<Parameter> parameters_;
  std::vector<T_Component*> components_;  // by part
  TextStore texts_;
  OpenHashTable<int> last_parameters_;  // into parameters_: the last of each owner and name
  OpenHashTable<int> runs_;             // into run_list_, by owner and text
  std::vector<CommentRun> run_list_;
  std::vector<size_t> run_starts_;
  std::vector<size_t> run_comments_;
  // The runs of one text, whatever their owner: group g's run numbers are
  // text_group_runs_[text_group_starts_[g] .. text_group_starts_[g + 1]).
  OpenHashTable<int> text_groups_;       // by text
  std::vector<size_t> text_group_first_;  // a run of each group, for its text
  std::vector<size_t> text_group_starts_;
  std::vector<size_t> text_group_runs_;

  // The part being resolved: its owners, and by owner the first comment
  // that reaches it (kNotReached for other owners).
  std::vector<Reach> reach_;
  std::vector<size_t> reach_first_;
  size_t reach_last_first_ = 0;  // the largest of reach_'s first comments
  size_t part_owner_set_ = 0;
  std::vector<size_t> owner_set_;
  std::map<std::vector<size_t>, size_t> owner_set_numbers_;  // sets of several owners
  std::vector<RememberedEnd> chain_ends_;                     // by comment
  std::vector<size_t> chain_;
  std::string upper_name_;
};
