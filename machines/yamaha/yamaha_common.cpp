/*
 * Steps the head cycle: a big pad resets it to head 1, and with cycling on it counts down,
 * wrapping from 0 to 7.
 */
#include "machines/yamaha/yamaha_common.h"

int YamahaHeadCycle::Next(bool big_pad) {
  if (big_pad) head_ = 1;
  const int head = head_;
  if (cycling_) {
    // After a big-pad part the next heads are 0, then 7 again.
    if (head_ == 0) head_ = 8;
    --head_;
  }
  return head;
}
