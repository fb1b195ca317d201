// The comments of one Altium sheet's parts. A comment record reaches every
// part its owner has so far, and a comment "=Name" stands for the owner's
// parameter of that name, which may stand anywhere on the sheet. Sheets
// written by a script hold tens of thousands of such comments under one
// owner of a hundred parts: the comments are only listed as they come and
// each part's comment worked out once, at the sheet's end, with the
// owners' parameters looked up by name in a table instead of walked, and
// the steps of all its chains bounded by the sheet's size. Every text is
// numbered once as it comes, and the chains are walked by those numbers:
// a long name costs its length once, not at every step that reaches it.
//
// Each part's chain is walked two ways at once (altium_comment_walks.h):
// alone, as the rule states it, a lookup per owner of the part at every
// comment fired; and along the walks of sets of owners that other parts
// share, which cost the part only its own comments and the owners it
// joins. Both are exact, so the first to end gives the part its text. Each
// step's cost is known before it is taken. The shared walk takes the next
// step when that keeps it at or below what the walk alone has spent, or
// is sure to spend: every comment of the part's chain the shared walk has
// found fired costs the walk alone at least a lookup. The walk alone takes
// it otherwise, so it is walked only as far as the shared walk needs:
// - a part never costs more than twice its walk alone, so a sheet whose
//   walks alone take at most half its steps resolves every part: every
//   sheet whose walks alone take at most 500 steps per kilobyte of the
//   sheet, or 500,000 steps in all however small the sheet (the fewest
//   steps any sheet may take, kLeastSteps, are 1,000,000);
// - a part costs at most about twice its shared walk: a lookup or a hop
//   for each of its own comments and joins, and the comments that the
//   shared walks fire, each walked once for all parts of its set.
// A sheet beyond both falls back: parts that each see another set of
// shared owners, each set with a long walk of its own, and their own
// owners' comments many. Its parts from the first one that the steps did
// not reach keep the text of their last comment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/globals.h"
#include "model/open_hash_table.h"
#include "readers/scan_schad/altium_comment_forests.h"
#include "readers/scan_schad/altium_comment_walks.h"
#include "readers/scan_schad/altium_firing_index.h"
#include "readers/scan_schad/text_store.h"

class ValueComments {
 public:
  // Owners are positions in the reader's list of owners, parts its numbers
  // for the components, each with one number on the sheet. The sheet's
  // size in bytes gives its steps, and the room its lists are given.
  explicit ValueComments(size_t sheet_bytes);

  // The most bytes of one text a part carries, fewer where the cut would
  // split a UTF-8 character.
  static constexpr size_t kLongestText = 511;

  // The steps a sheet's chains may take, per kilobyte (1,024 bytes) of the
  // sheet: what keeps the time and memory of any sheet in proportion to
  // its size. Counted from the bytes, not the records, since a short line
  // can make two records (a comment that is also a parameter) where a
  // plain sheet's line makes one. A step is a bounded piece of work,
  // charged where it is done: a lookup by hash, a binary search
  // (FiringIndex::SearchSteps: one more step for a longer list), a look at
  // one comment or at one owner's comments of a text, a hop along a walk;
  // a node made is CommentForests::kNodeSteps. On the costliest sheets
  // built (every set of 3 of 5 owners held by two parts, most of each
  // part's owners joining partway, along links over a cycle of two names
  // that the owners write at rates four times apart; written with LF line
  // ends and one-letter names, or padded with short lines) a step spent
  // takes about 90 instructions, so that a sheet spending all its steps
  // reads in at most about 3.2 times the instructions of a plain sheet of
  // its size (a designator, a plain comment and a footprint model a part),
  // or of a plain sheet of 1 MB where it is smaller.
  static constexpr size_t kStepsPerKilobyte = 1000;
  // The fewest steps any sheet may take, however small: what a sheet of
  // 1 MB is allowed, so that a small sheet whose parts each walk a long
  // chain still resolves, and costs at most what these steps cost.
  static constexpr size_t kLeastSteps = 1000000;
  // For a test: the steps the sheet may take, whatever its size.
  void LimitSteps(size_t steps) { limit_ = steps; }
  // For a test: how the parts walked spent their steps, against what
  // the guarantees allow.
  struct PartSteps {
    size_t part;
    size_t spent;
    size_t alone;  // what walking the part alone spends to its end
  };
  struct StepAudit {
    std::vector<PartSteps> parts;  // each part walked to its end, in part order
    size_t steps = 0;
    size_t over_bound = 0;  // steps that cost more than their bound
    size_t under_work = 0;  // steps charged less than the work they did
    // Times the shared walk, having found the first n comments of the
    // part's chain, counted the walk alone sure to spend more than it
    // spends to find the n-th; and, where it found each of them one by
    // one, anything but what it spends.
    size_t over_sure = 0;
    size_t inexact_sure = 0;
  };
  void AuditSteps(StepAudit* audit) { audit_ = audit; }

  // The part is one of the owner's from now on. Parts are numbered from 0
  // in the order the sheet first names them; their comments are worked out
  // in the order of `rank` (the run's order of their designators), which
  // decides which parts a sheet out of steps leaves unresolved.
  void AddPart(size_t owner, size_t part, T_Component* component) { AddPart(owner, part, component, part); }
  void AddPart(size_t owner, size_t part, T_Component* component, size_t rank);
  // A comment record of an owner, on a line of the sheet (which the cut
  // line names); one without parts so far reaches nothing. The text may be
  // longer than a part carries: an "=Name" text keeps its name whole, to be
  // looked up as the parameter's name is.
  void AddComment(size_t owner, std::string_view text, size_t line);
  // A parameter record (RECORD=41) of an owner, on a line of the sheet.
  void AddParameter(size_t owner, std::string_view name, std::string_view text, size_t line);
  // Writes every reached part's comment, each "=Name" read as its
  // parameter. When the sheet's chains would take more steps than its size
  // allows, the parts not yet resolved keep the text of the last comment
  // that reached them, as where a name is not found; SayLimit then logs
  // one line naming the first of them and their number.
  void Resolve();
  // The line of a sheet that ran out of steps, after the reader's own.
  void SayLimit() const;
  // After Resolve: whether a comment of the sheet reached the part, which
  // then took it.
  bool GaveComment(size_t part) const { return part < commented_.size() && commented_[part]; }
  // After Resolve: the first line of a text longer than a part carries
  // that a part was given, and so cut; 0 when none was.
  size_t FirstCutLine() const { return first_cut_line_; }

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
  // Texts by their numbers in texts_, names by theirs in names_.
  struct Comment {
    size_t owner;
    uint32_t text;
  };
  struct Parameter {
    size_t owner;
    uint32_t name;  // upper case
    uint32_t text;
  };
  // One owner of the part being resolved, with the first of its comments
  // that reaches the part.
  struct Reach {
    size_t owner;
    size_t first_comment;
  };

  OwnerState& Owner(size_t owner);
  uint32_t AddText(std::string_view text, size_t line);
  void IndexParameters();
  const Parameter* FindParameter(size_t owner, uint32_t name);
  // What each comment leaves when it fires: the text of its owner's
  // parameter of the name it gives, looked up once here.
  std::vector<uint32_t> LeftByComments();
  void GatherReach(const PartLink* links, size_t count);
  // The part's owners in the two walks' views, and the shared walk
  // started; false when no owner of the part has a comment that fires.
  bool WatchOwners(uint32_t text, SharedWalk& shared);
  // The text the part's chain ends with, from its last comment's `text`;
  // false when the sheet's steps ran out first.
  bool Walk(size_t part, uint32_t& text, AloneWalk& alone, SharedWalk& shared);
  bool TakeSteps(size_t steps);
  void AuditStep(size_t cost, size_t bound, size_t work);
  void AuditSure(const SharedWalk& shared);
  void AuditPart(size_t part, uint32_t text, size_t spent);
  bool ResolvedComment(size_t part, uint32_t& comment, AloneWalk& alone, SharedWalk& shared);

  std::vector<OwnerState> owners_;
  std::vector<PartLink> links_;
  std::vector<Comment> comments_;
  std::vector<Parameter> parameters_;
  std::vector<T_Component*> components_;  // by part
  std::vector<size_t> ranks_;             // by part
  std::vector<char> commented_;           // by part, after Resolve
  TextNumbers texts_;  // of comments and parameters
  // By text longer than a part carries, the first line it came on.
  std::map<uint32_t, size_t> long_text_lines_;
  size_t first_cut_line_ = 0;
  std::string limit_line_;  // empty while every part resolved
  TextNumbers names_;  // of parameters, upper case
  OpenHashTable<int> last_parameters_;  // into parameters_: the last of each owner and name

  // While resolving: the sheet's firing comments, the walks of sets of
  // owners through them, and the views of the part being resolved.
  std::unique_ptr<FiringIndex> index_;
  std::unique_ptr<CommentForests> forests_;
  std::unique_ptr<OwnerView> part_view_;    // every owner of the part, from where it sees it
  std::unique_ptr<OwnerView> forest_view_;  // the owners of the forest the part stands in
  std::vector<Reach> reach_;
  std::vector<char> reached_;  // by owner: whether it is in reach_
  // By owner: whether it has more parts than one.
  std::vector<char> shared_owner_;
  size_t limit_;  // the steps the sheet may take
  StepAudit* audit_ = nullptr;
  // While auditing a part: by the comments of its chain the shared walk
  // had found, what it counted the walk alone sure to spend, and whether
  // it counted it exactly.
  struct Sure {
    size_t found;
    size_t spent;
    bool exact;
    bool operator==(const Sure&) const = default;
  };
  std::vector<Sure> sure_;
  size_t steps_left_ = 0;
  bool out_of_steps_ = false;
};
