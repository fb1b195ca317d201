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
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/globals.h"
#include "model/open_hash_table.h"
#include "readers/scan_schad/text_store.h"

class ValueComments {
 public:
  // Owners are positions in the reader's list of owners, parts its numbers
  // for the components, each with one number on the sheet.
  explicit ValueComments(size_t expected_records);

  // The most bytes of one text a part carries, fewer where the cut would
  // split a UTF-8 character.
  static constexpr size_t kLongestText = 511;

  // The steps a sheet's chains may take, per record of the sheet (parts'
  // links, comments and parameters): what keeps the time and memory of any
  // sheet in proportion to its size. The hardest sheets known, 10 MB that
  // a script wrote, take fewer than seven.
  static constexpr size_t kStepsPerRecord = 32;
  // The same for a test: a smaller number of steps per record.
  void LimitSteps(size_t steps_per_record) { steps_per_record_ = steps_per_record; }

  // The part is one of the owner's from now on.
  void AddPart(size_t owner, size_t part, T_Component* component);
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
  // The "=Name" comments of one text and owner, in sheet order: run r's
  // comment numbers are run_comments_[run_starts_[r] .. run_starts_[r + 1]).
  struct CommentRun {
    size_t owner;
    uint32_t text;
  };
  // One owner of the part being resolved, with the first of its comments
  // that reaches the part.
  struct Reach {
    size_t owner;
    size_t first_comment;
  };
  // An owner of the part being resolved whose comments can still fire for
  // it: its first such comment, the one of its comments before that (from
  // which on the part sees all that follow, as a part named under the owner
  // from the start does) and its last.
  struct Watched {
    size_t owner;
    size_t first_firing;
    size_t sees_all_after;
    size_t last_firing;
  };
  // A state a walk of a chain has been in: the comment that fired, with
  // the signature of the walk's owners still to fire after it (comment
  // numbers fit 32 bits: each comment takes more than 16 bytes of its sheet
  // and of memory). Its parent is the state the walk went on to, so the
  // states of all walks form a tree towards the chains' ends, and every
  // state knows its end; `jump` is an earlier state on the way to the end
  // (1, 3, 7, 15, ... states ahead, the skew-binary ladder), so the last
  // state before a comment is found in a number of hops that grows with the
  // logarithm of the chain.
  struct StepNode {
    uint32_t fired;
    uint32_t signature;
    uint32_t parent;  // kNoNode at a chain's end
    uint32_t jump;
    uint32_t depth;   // states to the end
    uint32_t end_fired;
  };
  // A step of a chain: the comment that fired and the parameter it took.
  struct ChainState {
    size_t fired;
    const Parameter* parameter;
  };
  static constexpr uint32_t kNoNode = 0xFFFFFFFFu;

  OwnerState& Owner(size_t owner);
  uint32_t AddText(std::string_view text, size_t line);
  void IndexParameters();
  void IndexValueComments();
  void IndexRunsByText();
  void IndexNamedTexts();
  const Parameter* FindParameter(size_t owner, uint32_t name);
  int FindRun(size_t owner, uint32_t text);
  // The first comment of the run from `from` on, when the run's owner has
  // the parameter it names; sets `at` and `parameter` when it comes before
  // `at`.
  void TakeEarlier(size_t run, size_t from, size_t& at, const Parameter*& parameter);
  void IndexFiringComments();
  void WatchOwners();
  // The chain from a fired comment on, through the comments of `owners`
  // (some of the part's watched owners, by owner, marked in walk_level_
  // with `level` or more) alone: the state it starts in, whose end_fired is
  // where it ends. kNoNode when the sheet's steps ran out.
  uint32_t Walk(ChainState state, const std::vector<Watched>& owners, int level);
  // Of the states from `node` to its end, the last whose comment comes
  // before `horizon` (`node`'s does).
  uint32_t LastBefore(uint32_t node, size_t horizon);
  uint32_t AddNode(size_t fired, uint32_t signature, uint32_t parent);
  // Counts steps of work against the sheet's allowance; false once it is
  // spent.
  bool TakeSteps(size_t steps);
  // The state after a comment fired: it and the parameter it names.
  ChainState StateAt(size_t fired) const;
  // Moves the walk past the steps that the owners carrying it take alone;
  // false when there are none to move past.
  bool JumpAhead(ChainState& state, const std::vector<Watched>& owners, std::vector<char>& carried, int level);
  // Of the walk's `owners`, those a jump walks alone (`run`, in owner
  // order), and the first comment of the others (`horizon`); false when
  // the run would be none or all of the owners ahead.
  enum class RunKind { kCarriers, kSharedOwners };
  bool ChooseRun(RunKind kind, size_t fired, const std::vector<Watched>& owners, const std::vector<char>& carried,
                 std::vector<Watched>& run, size_t& horizon);
  static bool SameOwners(const std::vector<Watched>& a, const std::vector<Watched>& b);
  // Moves the walk along a walk of fewer of its owners that has been
  // through `next`, the comment it fires next; false when there is none.
  bool Rejoin(ChainState& state, size_t next, const std::vector<Watched>& owners);
  // The first comment after `fired` that the owner can fire for the part.
  size_t NextFiringOf(const Watched& watched, size_t fired) const;
  // Marks, in `carried`, the owner of the fired comment when it is one of
  // the walk's `owners`.
  void MarkCarrier(const std::vector<Watched>& owners, size_t fired, std::vector<char>& carried) const;
  // The first comment from `from` on, of the walk's owners, that reads
  // `comment` and whose owner has the parameter it names.
  bool NextFiring(uint32_t comment, size_t from, const std::vector<Watched>& owners, int level, size_t& at,
                  const Parameter*& parameter);
  uint32_t SignatureAfter(const std::vector<Watched>& owners, size_t fired, size_t& next_change);
  uint32_t FindNode(size_t fired, uint32_t signature);
  void GatherReach(const PartLink* links, size_t count);
  bool ResolvedComment(uint32_t& comment);

  std::vector<OwnerState> owners_;
  std::vector<PartLink> links_;
  std::vector<Comment> comments_;
  std::vector<Parameter> parameters_;
  std::vector<T_Component*> components_;  // by part
  TextNumbers texts_;  // of comments and parameters
  // By text longer than a part carries, the first line it came on.
  std::map<uint32_t, size_t> long_text_lines_;
  size_t first_cut_line_ = 0;
  std::string limit_line_;  // empty while every part resolved
  TextNumbers names_;  // of parameters, upper case
  // By text: the number in names_ of the name an "=Name" text gives,
  // kNone for a text that names no parameter of the sheet.
  std::vector<uint32_t> named_;
  OpenHashTable<int> last_parameters_;  // into parameters_: the last of each owner and name
  OpenHashTable<int> runs_;             // into run_list_, by owner and text
  std::vector<CommentRun> run_list_;
  std::vector<size_t> run_starts_;
  std::vector<size_t> run_comments_;
  // The runs of one text, whatever their owner: text t's run numbers are
  // text_group_runs_[text_group_starts_[t] .. text_group_starts_[t + 1]).
  std::vector<size_t> text_group_starts_;
  std::vector<size_t> text_group_runs_;

  // Each owner's comments that can fire (an "=Name" comment of an owner
  // that has the parameter), in sheet order: owner o's are
  // firing_[firing_starts_[o] .. firing_starts_[o + 1]).
  std::vector<size_t> firing_starts_;
  std::vector<size_t> firing_;
  std::vector<int> fired_parameters_;  // by comment: the parameter it names, -1 for none

  // The part being resolved: its owners, and by owner the first comment
  // that reaches it (kNotReached for other owners).
  std::vector<Reach> reach_;
  std::vector<size_t> reach_first_;
  std::vector<Watched> watched_;  // by owner
  // By owner: the deepest walk of the part being resolved that takes in
  // the owner's comments (0: none), and the first of them that can fire.
  std::vector<int> walk_level_;
  std::vector<size_t> walk_first_;
  // The owners whose comments a part still sees after a fired comment, by
  // owner: "o" for one whose comments it sees all, "o, c" for one it sees
  // only from comment c on. Numbered as they come.
  std::map<std::vector<size_t>, uint32_t> signatures_;
  std::vector<const std::vector<size_t>*> signature_entries_;  // by number, into signatures_
  // By comment: of the states after it fired, the one whose walk has the
  // fewest owners still to fire, the one most walks can take up (Rejoin).
  std::vector<uint32_t> fewest_owners_;
  // By owner: whether it has more parts than one.
  std::vector<char> shared_owner_;
  std::vector<size_t> signature_;
  std::vector<StepNode> nodes_;
  OpenHashTable<uint32_t> node_index_;  // into nodes_, by fired comment and signature
  // The part's walk, state by state, before its states join the tree.
  std::vector<std::pair<size_t, uint32_t>> walked_;
  size_t steps_per_record_ = kStepsPerRecord;
  size_t steps_left_ = 0;
  bool out_of_steps_ = false;
};
