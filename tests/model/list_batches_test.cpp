#include "model/list_batches.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "model/records.h"

namespace {

// Records handed out across batch ends and a release: appended after what
// the list held, in order, each as a fresh record however the one before
// it was filled.
TEST(ListNodeBatchesTest, AppendsFreshRecordsInOrderAcrossBatches) {
  ListNodeBatches<T_Pad> batches(3);
  std::list<T_Pad> pads(1);
  pads.front().Name = "before";
  for (int i = 0; i < 8; ++i) {
    if (i == 5) batches.Release();
    T_Pad& pad = batches.EmplaceBack(pads);
    EXPECT_TRUE(pad.Name.empty());
    EXPECT_TRUE(pad.is_top);
    EXPECT_EQ(pad.X, 0.0f);
    pad.Name = "pad " + std::to_string(i);
    pad.X = static_cast<float>(i);
    pad.is_top = false;
  }
  ASSERT_EQ(pads.size(), 9u);
  auto it = pads.begin();
  EXPECT_EQ(it->Name, "before");
  for (int i = 0; i < 8; ++i) {
    ++it;
    EXPECT_EQ(it->Name, "pad " + std::to_string(i));
    EXPECT_EQ(it->X, static_cast<float>(i));
  }
}

}  // namespace
