// What the Yamaha programs share: the head cycle of the VIOS and VGOS
// placements.
#pragma once

// The head of each placement: with the cycle on, 7, 6, ... 0, then 7 again;
// a big-pad part goes on head 1 and the cycle goes on from there. With the
// cycle off every part goes on head 1.
class YamahaHeadCycle {
 public:
  explicit YamahaHeadCycle(bool cycling) : cycling_(cycling), head_(cycling ? 7 : 1) {}
  // The head of the next placement.
  int Next(bool big_pad);

 private:
  bool cycling_;
  int head_;
};
