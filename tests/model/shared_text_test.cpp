/*
 * Checks that SharedText acts like a std::string when compared, joined and emptied, while equal
 * texts built in different ways share one stored copy.
 */
#include "model/shared_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/records.h"

namespace {

TEST(SharedTextTest, ReadsComparesAndJoinsLikeItsText) {
  const SharedText layer = std::string("TOP") + "OVERLAY";
  const SharedText same = "TOPOVERLAY";
  EXPECT_EQ(&layer.str(), &same.str());  // one copy per text
  EXPECT_TRUE(layer == same);
  EXPECT_TRUE(layer == "TOPOVERLAY");
  EXPECT_TRUE(layer == std::string("TOPOVERLAY"));
  EXPECT_TRUE(layer != "BOTTOMOVERLAY");
  EXPECT_EQ("mm\t" + layer.str(), "mm\tTOPOVERLAY");
  EXPECT_EQ(std::string("mm\t") + layer + "\n", "mm\tTOPOVERLAY\n");
  EXPECT_STREQ(layer.c_str(), "TOPOVERLAY");

  SharedText none;
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(none == SharedText(""));
  SharedText cleared = layer;
  cleared.clear();
  EXPECT_TRUE(cleared == "");
  // This check comes after the copy was cleared: clearing one SharedText leaves the other, and the
  // text they shared, at its full 10 characters.
  EXPECT_EQ(layer.size(), 10u);

  // A record's texts copy with the record.
  T_Track track;
  track.Layer = std::string("KEEPOUT");
  const T_Track copy = track;
  EXPECT_EQ(copy.Layer, "KEEPOUT");
  EXPECT_TRUE(copy.Designator.empty());
}

}  // namespace
