// The Fuji fixture board on the panel of the MCS2, QP132, XP142 and GenCAD
// golden files: 2 x 1 boards, board 1 at (10, 20), boards of 40 x 30 mm
// (the size the reader left as well), gaps of 10 mm, the bad mark at
// (30, 30), and every part on the top as its layer says.
#pragma once

#include "machines/fuji/fuji_fixture.h"

class FujiPanelTest : public FujiWriterTest {
 protected:
  void AddFixtureOnPanel();
};
