// The lines of a .kicad_pcb as the board reader takes them. Up to KiCad 7
// the editor writes each pad, graphic or text of a footprint on one line
// (texts with an effects line and a closing line); KiCad 8 spreads every
// group over many lines. The reader works line by line, so the groups it
// reads as a whole (pads, graphics, texts, properties, 3-D models) are
// folded back onto one line here when the file spreads them out.
//
// Lines are views into the input (a folded line into a buffer of the
// source); nothing is copied for a line that stands alone, and each byte
// is looked at once: the line's end and its parenthesis depth together.
#pragma once

#include <string>
#include <string_view>

struct KicadLine {
  std::string_view text;  // without its line end; folded lines joined by one blank; valid until the next line
  int first_line = 0;     // number of the first physical line
  int depth_before = 0;   // parenthesis depth before the line
  int depth_after = 0;    // and after it
};

class KicadLineSource {
 public:
  explicit KicadLineSource(std::string_view bytes);
  // The next logical line; false after the last one. A file that ends with
  // a line end (or is empty) yields one final empty line, as the reader
  // always saw it.
  bool Next(KicadLine& line);
  // Passes over the lines inside a group left open at `depth` (a copper
  // zone's thousands of points): every following line after which the
  // group is still open. The line that closes it is the next one Next gives.
  void SkipInside(int depth);

  // A folded group ends where its parentheses close, however many lines
  // and characters that takes (a custom pad's primitives run to thousands
  // of points). In a damaged file whose group never closes, it ends before
  // the next line that opens an item no folded group holds ("(pad",
  // "(fp_line", "(footprint", ...), so it cannot swallow the rest.
  //
  // The text ends at a Ctrl-Z, as a text-mode read ends it; lines end as
  // FindLineEnd ends them (LF, CR LF, a CR alone, ...); parentheses
  // inside quoted texts do not count, and a quoted text ends with its line.

 private:
  // The next physical line and the depth after it (from depth_); the
  // depth is not taken over.
  bool NextPhysical(std::string_view& line, int& depth_after);
  void Unread(std::string_view line, int depth_after);
  // A board of hundreds of megabytes is read once from front to back: what
  // lies behind is handed back every few megabytes (ReleaseMappedPages), so
  // the file is never resident whole.
  void ReleasePassedBytes();
  // The text ends at the Ctrl-Z at `at`: the bytes past it leave the run's
  // B, being read by no one.
  void StopAtCtrlZ(size_t at);
  static constexpr size_t kReleaseStep = size_t{8} << 20;
  size_t released_ = 0;

  std::string_view data_;
  size_t end_;  // the end of the bytes, or the Ctrl-Z once it is met
  size_t pos_ = 0;
  bool final_empty_done_ = false;
  int depth_ = 0;
  int physical_number_ = 0;
  std::string folded_;
  // A line read ahead and left for the next call.
  std::string_view pending_;
  int pending_depth_ = 0;
  bool has_pending_ = false;
};

// True for the first words of groups that are folded onto one line.
bool IsFoldedKicadGroup(std::string_view first_word);
// True for the first words of items that never stand inside a folded group.
bool EndsFoldedKicadGroup(std::string_view first_word);
