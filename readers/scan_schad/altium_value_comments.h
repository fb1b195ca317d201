// The comments of one Altium sheet's parts. A comment record reaches every
// part its owner has so far, and a comment "=Name" stands for the owner's
// parameter of that name, which may stand anywhere on the sheet. Sheets
// written by a script hold tens of thousands of such comments under one
// owner of a hundred parts: the comments are only listed as they come and
// each part's comment worked out once, at the sheet's end, with the
// owners' parameters looked up by name in a table instead of walked.
#pragma once

#include <cstddef>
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
  // The "=Name" comments of one text and owner, in sheet order.
  struct CommentRun {
    size_t owner;
    TextStore::Span text;
    size_t first = 0;  // into run_comments_
    size_t count = 0;
  };

  OwnerState& Owner(size_t owner);
  void IndexParameters();
  void IndexValueComments();
  const Parameter* FindParameter(size_t owner, std::string_view upper_name);
  const CommentRun* FindRun(size_t owner, std::string_view text);
  // The first of the owner's comments from `from` on that reads `comment`,
  // when the owner has the parameter it names.
  bool NextFiring(size_t owner, std::string_view comment, size_t from, size_t& at, const Parameter*& parameter);
  std::string_view AfterFiring(size_t fired, const Parameter* parameter);
  bool ResolvedComment(const PartLink* links, size_t count, std::string_view& comment);

  std::vector<OwnerState> owners_;
  std::vector<PartLink> links_;
  std::vector<Comment> comments_;
  std::vector<Parameter> parameters_;
  std::vector<T_Component*> components_;  // by part
  TextStore texts_;
  OpenHashTable<int> last_parameters_;  // into parameters_: the last of each owner and name
  OpenHashTable<int> runs_;             // into run_list_
  std::vector<CommentRun> run_list_;
  std::vector<size_t> run_comments_;  // comment numbers, run after run
  std::vector<int> final_parameter_;  // by comment: the parameter a part ends with after it fired, -1 unknown
  std::vector<size_t> chain_;
  std::string upper_name_;
};
